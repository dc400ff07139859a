/*
 * Builds a menu tree from the current plug-in state and hands it to the host to show. Helpers make
 * each submenu, which is then hung on its parent. Items act through command strings beginning
 * "@Tickwarden.", whose words must match the keywords that the command dispatcher tests. Check
 * marks and starting numbers are read from the selected task while the menu is built.
 */
#include "windows/context_menu.h"

#include <cstdio>
#include <string>

#include "host_api.h"
#include "model/recurrence.h"
#include "plugin_state.h"

namespace {

Menu* makeTypeMenu(const Task& task) {
  Menu* menu = MakeNamedMenu("Type", "Tickwarden_IDType", true);
  for (int type = 0; type < kTaskTypeCount; ++type) {
    char command[64];
    // Type 2 gives "@Tickwarden.task.type.2"; the dispatcher turns the digits after "type." back
    // into the number, so the loop index must stay the task's type value.
    std::snprintf(command, sizeof command, "%s%s%s%d", "@Tickwarden.", "task.", "type.", type);
    MakeMenuItem(menu, taskTypeNames[type], command, type == task.type());
  }
  return menu;
}

Menu* makeTimeMenu(const Task& task) {
  Menu* menu = MakeNamedMenu("Time && Date", "Tickwarden_IDTime", true);
  // For these keywords the dispatcher skips one character after the keyword and reads the number
  // behind it.
  MakeMenuItemInt(menu, "hour", "@Tickwarden.task.time&date.hour", task.hour(), 0, 23);
  MakeMenuItemInt(menu, "minute", "@Tickwarden.task.time&date.minute", task.minute(), 0, 59);
  MakeMenuItemInt(menu, "day", "@Tickwarden.task.time&date.day", task.day(), 0, 31);
  MakeMenuItemInt(menu, "month", "@Tickwarden.task.time&date.month", task.month(), 0, 12);
  MakeMenuItemInt(menu, "year", "@Tickwarden.task.time&date.year", task.year(), 2000, 2100);
  return menu;
}

// "none" and the five rules, the task's own checked. Like a type outside the
// six, a rule word this version does not know checks no item.
Menu* makeRepeatMenu(const Task& task) {
  Menu* menu = MakeNamedMenu("Repeat", "Tickwarden_IDRepeat", true);
  // An empty rule counts as "none", so that item is checked. Being a std::string, it is compared
  // below by its characters.
  const std::string word = task.repeat()[0] ? task.repeat() : repeatRuleName(RepeatRule::None);
  for (RepeatRule rule : kRepeatRules) {
    char command[64];
    // The blank ending the prefix is the one separator that the dispatcher skips before the rule
    // word.
    std::snprintf(command, sizeof command, "%s%s", "@Tickwarden.task.repeat ",
                  repeatRuleName(rule));
    MakeMenuItem(menu, repeatRuleName(rule), command, word == repeatRuleName(rule));
  }
  return menu;
}

Menu* makeTaskMenu(const Task& task) {
  Menu* menu = MakeNamedMenu("Task", "Tickwarden_IDTask", true);
  MakeMenuItem(menu, "Edit...", "@Tickwarden.task.edit", false);
  // Checked while the task is active; the command toggles that.
  MakeMenuItem(menu, "Active", "@Tickwarden.task.active", task.active());
  MakeSubmenu(menu, makeTypeMenu(task), "Type");
  MakeSubmenu(menu, makeTimeMenu(task), "Time && Date");
  MakeSubmenu(menu, makeRepeatMenu(task), "Repeat");
  return menu;
}

Menu* makeSettingsMenu() {
  Menu* menu = MakeNamedMenu("Settings", "Tickwarden_IDSettings", true);
  MakeMenuItem(menu, "read settings", "@Tickwarden.settings.read", false);
  MakeMenuItem(menu, "write settings", "@Tickwarden.settings.write", false);
  MakeMenuItem(menu, "edit settings", "@Tickwarden.settings.edit", false);
  return menu;
}

}  // namespace

void showContextMenu() {
  const PluginState& s = pluginState();
  Menu* main = MakeNamedMenu("Tickwarden", "Tickwarden_IDMain", true);
  MakeMenuItem(main, "New Task", "@Tickwarden.task.new", false);
  // The task items need a task: none after a reload of a shorter task file.
  if (hasSelectedTask()) {
    MakeSubmenu(main, makeTaskMenu(s.tasks.at(s.selectedIndex)), "Task");
    MakeMenuItem(main, "Delete Task", "@Tickwarden.task.delete", false);
  }
  // Offered without a selection too, since it acts on the whole list; the dispatcher asks before
  // deleting.
  MakeMenuItem(main, "Delete All", "@Tickwarden.task.delall", false);
  MakeMenuNOP(main, nullptr);
  MakeSubmenu(main, makeSettingsMenu(), "Settings");
  MakeMenuItem(main, "About", "@Tickwarden.about", false);
  ShowMenu(main);
}
