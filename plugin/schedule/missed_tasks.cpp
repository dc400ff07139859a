#include "schedule/missed_tasks.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "book/task_book.h"
#include "guard/entry_guard.h"
#include "model/overdue_tasks.h"
#include "schedule/task_actions.h"
#include "storage/settings.h"
#include "windows/popup_window.h"

namespace {

// Runs or reports the missed tasks oldest first and shows the reports, then
// retires them all, the last in the list first so that a removal moves none
// still to retire. A missed task with a rule moves on to its first occurrence
// from the checked minute on: one that falls on this very minute fires in
// this check.
int handleOverdueTasks(const CivilMinute& checked, MissedTasksMode mode,
                       std::vector<std::string>& failures) {
  TaskBook& book = taskBook();
  std::vector<int32_t> overdue = findOverdueTasks(book.tasks(), checked);
  if (overdue.empty())
    return 0;
  std::vector<PopupLine> reports;
  for (int32_t index : overdue) {
    const Task& task = book.tasks().at(index);
    if (runsLate(task, mode)) {
      std::string failure = performTaskAction(task);
      if (!failure.empty())
        failures.push_back(std::move(failure));
    }
    if (const auto line = missedReport(task, mode))
      reports.push_back(*line);
  }
  // Shown once: the message box would lay out its whole text again for every
  // line added.
  if (!reports.empty())
    showPopupLines(reports);
  std::sort(overdue.begin(), overdue.end(), std::greater<int32_t>());
  const CivilMinute justBefore = addWallMinutes(checked, -1);
  for (int32_t index : overdue)
    book.retire(index, justBefore);
  book.commit();
  return static_cast<int>(overdue.size());
}

}  // namespace

MissedCheck handleMissedTasks(const CivilMinute& checked, std::vector<std::string>& failures) {
  MissedCheck result;
  const MissedTasksMode mode = missedTasksMode(currentSettings());
  if (mode == MissedTasksMode::Skip)
    return result;
  result.failed = !runGuarded(GuardedStep{"handle the missed tasks"}, [&] {
    result.handled = handleOverdueTasks(checked, mode, failures);
  });
  return result;
}
