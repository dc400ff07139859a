/*
 * Adds a task parsed from a command line, and sets the selected task's repeat rule from a word.
 * Both change the task list held in the plugin state; saving, ordering and redrawing it are not
 * called here.
 */
#include "windows/schedule_commands.h"

#include <windows.h>

#include <string>

#include "model/recurrence.h"
#include "model/schedule_command.h"
#include "platform.h"
#include "plugin_state.h"

namespace {

constexpr const char* kBoxCaption = "Tickwarden";

// The local minute of this moment, its seconds dropped. Whether daylight
// saving is in effect is left to the runtime's rules.
LocalNow localNow() {
  SYSTEMTIME now{};
  platform().getLocalTime(&now);
  return LocalNow{{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute}, -1};
}

// The command must not be null, as it is joined to the message as a C string.
void showUnreadable(const ScheduleError& error, const char* command) {
  const std::string text = error.message + "\n\n" + command;
  platform().messageBox(pluginState().hostWindow, text.c_str(), kBoxCaption,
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
  const CivilMinute& when = scheduled.when;
  Task task(true, scheduled.type, when.hour, when.minute, when.day, when.month, when.year,
            scheduled.text.c_str(), scheduled.program.c_str(), scheduled.params.c_str());
  // Set before the append, so that the list receives the task with its rule.
  setTaskRule(task, scheduled.rule);
  pluginState().tasks.append(task);
  return true;
}

// A null word, no selection or a word that gives no rule leaves the task's rule as it was, without
// an error box.
void setSelectedTaskRule(const char* word) {
  if (!word || !hasSelectedTask())
    return;
  const auto rule = parseRepeatRule(word);
  if (!rule)
    return;
  PluginState& s = pluginState();
  setTaskRule(s.tasks.at(s.selectedIndex), *rule);
}
