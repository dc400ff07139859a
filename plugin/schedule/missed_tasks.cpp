#include "schedule/missed_tasks.h"

#include "model/overdue_tasks.h"
#include "plugin_state.h"
#include "schedule/task_actions.h"
#include "storage/task_file.h"
#include "windows/entry_guard.h"
#include "windows/list_window.h"
#include "windows/popup_window.h"

namespace {

CivilMinute minuteOfReading(const SYSTEMTIME& now) {
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute};
}

// Brings the selected index along before the task at index is removed.
void carrySelectionOverRemoval(int index) {
  int& selected = pluginState().selectedIndex;
  if (selected == index)
    selected = -1;
  else if (selected > index)
    --selected;
}

void retireOverdueTask(int index) {
  PluginState& s = pluginState();
  if (s.settings.autoDelete) {
    carrySelectionOverRemoval(index);
    s.tasks.erase(index);
  } else {
    s.tasks.at(index).setActive(false);
  }
}

void handleOverdueTask(int index, MissedTasksMode mode, std::vector<PopupLine>& lines) {
  PluginState& s = pluginState();
  const Task& task = s.tasks.at(index);
  if (runsLate(task, mode))
    performTaskAction(task);
  if (const auto line = missedReport(task, mode)) {
    lines.push_back(*line);
    showPopupLines(lines);
  }
  retireOverdueTask(index);
  s.tasks.orderTasks(s.selectedIndex);
  saveTasks();
  refreshList();
}

}  // namespace

MissedCheck handleMissedTasks(const SYSTEMTIME& now, std::vector<PopupLine>& lines) {
  MissedCheck result;
  const MissedTasksMode mode = missedTasksMode(pluginState().settings);
  if (mode == MissedTasksMode::Skip)
    return result;
  const CivilMinute checked = minuteOfReading(now);
  for (;;) {
    const std::vector<int32_t> overdue = findOverdueTasks(pluginState().tasks, checked);
    if (overdue.empty())
      break;
    const int index = overdue.front();
    if (!runGuarded(GuardedStep{"handle a missed task", true},
                    [&] { handleOverdueTask(index, mode, lines); })) {
      result.failed = true;
      break;
    }
    ++result.handled;
  }
  return result;
}
