#include "commands/context_menu.h"

#include <optional>
#include <string>

#include "book/task_book.h"
#include "commands/command_names.h"
#include "host_api.h"
#include "model/repeat_rule.h"
#include "model/rule_grammar.h"

namespace {

Menu* makeTypeMenu(const Task& task) {
  Menu* menu = MakeNamedMenu("Type", "Tickwarden_IDType", true);
  for (int type = 0; type < kTaskTypeCount; ++type) {
    const std::string command = taskCommand(kTypeKeyword) + std::to_string(type);
    MakeMenuItem(menu, taskTypeRow(type).name, command.c_str(), type == task.type());
  }
  return menu;
}

Menu* makeTimeMenu(const Task& task) {
  Menu* menu = MakeNamedMenu("Time && Date", "Tickwarden_IDTime", true);
  MakeMenuItemInt(menu, "hour", taskCommand(kHourKeyword).c_str(), task.hour(), 0, 23);
  MakeMenuItemInt(menu, "minute", taskCommand(kMinuteKeyword).c_str(), task.minute(), 0, 59);
  MakeMenuItemInt(menu, "day", taskCommand(kDayKeyword).c_str(), task.day(), 0, 31);
  MakeMenuItemInt(menu, "month", taskCommand(kMonthKeyword).c_str(), task.month(), 0, 12);
  MakeMenuItemInt(menu, "year", taskCommand(kYearKeyword).c_str(), task.year(), 2000, 2100);
  return menu;
}

// The N that a number item offers first: the task's own for a rule of its kind.
constexpr int kFirstEveryCount = 2;

// A rule that no item of the menu stands for: it is shown, checked, as the
// last item, whole.
bool hasItemOfItsOwn(const RepeatRule& rule) {
  if (rule.untilDay || rule.kind == RepeatKind::WeekdayList || rule.hasTimes() ||
      rule.hasWindow() || rule.remaining > 0)
    return false;
  if (rule == kLastDayItem.rule)
    return true;
  for (const RoundRule& entry : kRuleRound)
    if (entry.rule.kind == rule.kind)
      return true;
  const EveryUnit* unit = everyUnitOf(rule.kind);
  return unit && unit->menuItem;
}

// The round of rules of one word ("none" to "hourly"), the task's own
// checked; a number item "every N days" for each unit that has one, followed
// for the task's unit by the checked "every N days: 3"; "last day"; and a
// rule of the task that none of them stands for. Like a type outside the
// six, a rule this version does not know checks no item.
Menu* makeRepeatMenu(const Task& task) {
  Menu* menu = MakeNamedMenu("Repeat", "Tickwarden_IDRepeat", true);
  const std::string word = task.repeat()[0] ? task.repeat() : repeatRuleName(RepeatRule::None);
  for (const RoundRule& entry : kRuleRound) {
    const std::string command = taskCommand(kRepeatKeyword) + " " + entry.word;
    MakeMenuItem(menu, entry.word, command.c_str(), word == entry.word);
  }
  const std::optional<RepeatRule> rule = parseRepeatRule(word);
  for (const EveryUnit& unit : kEveryUnits) {
    if (!unit.menuItem)
      continue;
    // With an end date too: the item then offers the task's N without it.
    const bool own = rule && rule->kind == unit.kind;
    const std::string title = std::string("every N ") + unit.many;
    MakeMenuItemInt(menu, title.c_str(), taskCommand(repeatCountKeyword(unit).c_str()).c_str(),
                    own ? rule->count : kFirstEveryCount, 1, unit.maxCount);
    // A number item carries no check mark: the checked item after it names
    // the task's N.
    if (own)
      MakeMenuItem(menu, (title + ": " + std::to_string(rule->count)).c_str(), "", true);
  }
  const std::string lastDay = taskCommand(kRepeatKeyword) + " " + kLastDayItem.word;
  MakeMenuItem(menu, kLastDayItem.word, lastDay.c_str(), rule && *rule == kLastDayItem.rule);
  if (rule && !hasItemOfItsOwn(*rule))
    MakeMenuItem(menu, word.c_str(), "", true);
  return menu;
}

Menu* makeTaskMenu(const Task& task) {
  Menu* menu = MakeNamedMenu("Task", "Tickwarden_IDTask", true);
  MakeMenuItem(menu, "Edit...", taskCommand(kEditKeyword).c_str(), false);
  MakeMenuItem(menu, "Active", taskCommand(kActiveKeyword).c_str(), task.active());
  MakeSubmenu(menu, makeTypeMenu(task), "Type");
  MakeSubmenu(menu, makeTimeMenu(task), "Time && Date");
  MakeSubmenu(menu, makeRepeatMenu(task), "Repeat");
  // Greyed while there is nothing to undo: the host's menus grey an item
  // that has a title and no command.
  if (taskBook().canUndo())
    MakeMenuItem(menu, "Undo", taskCommand(kUndoKeyword).c_str(), false);
  else
    MakeMenuNOP(menu, "Undo");
  return menu;
}

Menu* makeSettingsMenu() {
  Menu* menu = MakeNamedMenu("Settings", "Tickwarden_IDSettings", true);
  MakeMenuItem(menu, "read settings", pluginCommand(kSettingsReadKeyword).c_str(), false);
  MakeMenuItem(menu, "write settings", pluginCommand(kSettingsWriteKeyword).c_str(), false);
  MakeMenuItem(menu, "edit settings", pluginCommand(kSettingsEditKeyword).c_str(), false);
  MakeMenuItem(menu, "History", pluginCommand(kHistoryKeyword).c_str(), false);
  return menu;
}

}  // namespace

void showContextMenu() {
  Menu* main = MakeNamedMenu("Tickwarden", "Tickwarden_IDMain", true);
  MakeMenuItem(main, "New Task", taskCommand(kNewKeyword).c_str(), false);
  // The task items need a task: none after a reload of a shorter task file.
  if (const Task* selected = taskBook().selectedTask()) {
    MakeSubmenu(main, makeTaskMenu(*selected), "Task");
    MakeMenuItem(main, "Delete Task", taskCommand(kDeleteKeyword).c_str(), false);
  }
  MakeMenuItem(main, "Delete All", taskCommand(kDeleteAllKeyword).c_str(), false);
  MakeMenuNOP(main, nullptr);
  MakeSubmenu(main, makeSettingsMenu(), "Settings");
  MakeMenuItem(main, "About", pluginCommand(kAboutKeyword).c_str(), false);
  ShowMenu(main);
}
