/*
 * Retires one task of the plugin state's list: moves it to its next occurrence, deactivates it, or
 * erases it after correcting the selected index.
 */
#include "schedule/retire_task.h"

#include "model/recurrence.h"
#include "plugin_state.h"

namespace {

// Brings the selected index along before the task at index is removed.
void carrySelectionOverRemoval(int index) {
  // With 3 selected, removing 1 gives 2, removing 3 gives -1 and removing 5 leaves 3.
  int& selected = pluginState().selectedIndex;
  if (selected == index)
    selected = -1;
  else if (selected > index)
    --selected;
}

}  // namespace

CivilMinute minuteOfReading(const SYSTEMTIME& now) {
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute};
}

void retireTask(int index, const CivilMinute& after) {
  PluginState& s = pluginState();
  Task& task = s.tasks.at(index);
  const RepeatRule rule = taskRule(task);
  if (rule != RepeatRule::None) {
    if (const auto next = nextOccurrence(rule, minuteOfTask(task), after))
      moveTaskTo(task, *next);
    else
      task.setActive(false);
  } else if (s.settings.autoDelete) {
    carrySelectionOverRemoval(index);
    // The reference `task` must not be used after this.
    s.tasks.erase(index);
  } else {
    task.setActive(false);
  }
}
