#include "schedule/missed_tasks.h"

#include "model/overdue_tasks.h"
#include "plugin_state.h"
#include "schedule/retire_task.h"
#include "schedule/task_actions.h"
#include "storage/task_file.h"
#include "windows/entry_guard.h"
#include "windows/list_window.h"
#include "windows/popup_window.h"

namespace {

// A missed task with a rule moves on to its first occurrence from the checked
// minute on: one that falls on this very minute fires in this check.
void handleOverdueTask(int index, const CivilMinute& checked, MissedTasksMode mode,
                       std::vector<PopupLine>& lines) {
  PluginState& s = pluginState();
  const Task& task = s.tasks.at(index);
  if (runsLate(task, mode))
    performTaskAction(task);
  if (const auto line = missedReport(task, mode)) {
    lines.push_back(*line);
    showPopupLines(lines);
  }
  retireTask(index, addWallMinutes(checked, -1));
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
                    [&] { handleOverdueTask(index, checked, mode, lines); })) {
      result.failed = true;
      break;
    }
    ++result.handled;
  }
  return result;
}
