/*
 * Turns the text of a scheduling command into a new task or into the rule of the selected one. The
 * parsers of the model do the reading, and the book is changed only after they succeed; otherwise
 * one box shows their message above the command and the caller gets false. Saving is left to the
 * caller.
 */
#include "commands/schedule_commands.h"

#include <windows.h>

#include <string>
#include <utility>

#include "book/task_book.h"
#include "clock.h"
#include "model/repeat_rule.h"
#include "model/schedule_command.h"
#include "platform.h"
#include "plugin_environment.h"

namespace {

constexpr const char* kBoxCaption = "Tickwarden";

void showUnreadable(const ScheduleError& error, const char* command) {
  const std::string text = error.message + "\n\n" + command;
  platform().messageBox(environment().hostWindow, text.c_str(), kBoxCaption,
                        MB_TOPMOST | MB_ICONERROR);
}

}  // namespace

bool addScheduledTask(const char* command, const char* line) {
  const ScheduleParse parse = parseScheduleCommand(line ? line : "", localNow());
  if (!parse.task) {
    showUnreadable(parse.error, command);
    return false;
  }
  const ScheduledTask& scheduled = *parse.task;
  Task task(true, scheduled.type, scheduled.when, scheduled.text.c_str(), scheduled.program.c_str(),
            scheduled.params.c_str());
  if (scheduled.rule != RepeatRule::None)
    task.setRepeat(scheduled.ruleText.c_str());
  taskBook().add(std::move(task));
  return true;
}

namespace {

// The rule for the selected task, refused with the error box when it names
// no rule or no day of it is left; a weekday rule moves the task to its first
// listed day, as task.add does.
bool applyRuleToSelected(const char* command, const char* word) {
  const Task* selected = taskBook().selectedTask();
  // With a selection the rule is read against the task's time and the current minute, which also
  // yields the start. Without one only the word is checked, so a bad rule is refused even then.
  const RuleParse parse =
      selected ? parseTaskRule(word, selected->when(), localNow().minute) : parseRuleWord(word);
  if (!parse.rule) {
    showUnreadable(parse.error, command);
    return false;
  }
  if (!selected)
    return true;
  Task* task = taskBook().editSelectedTask();
  task->setRepeat(*parse.rule == RepeatRule::None ? "" : parse.text.c_str());
  if (parse.start != task->when())
    task->moveTo(parse.start);
  return true;
}

}  // namespace

bool setSelectedTaskRule(const char* command, const char* word) {
  return applyRuleToSelected(command, word);
}

bool setSelectedTaskEvery(const char* command, const EveryUnit& unit, const char* count) {
  std::string rule = std::string("every ") + unit.one;
  // With the unit for days, "3" gives "every 3 days", while "1" or null keeps "every day"; other
  // text goes in as it stands and is left to the parser.
  if (count && std::string(count) != "1")
    rule = "every " + std::string(count) + " " + unit.many;
  return applyRuleToSelected(command, rule.c_str());
}
