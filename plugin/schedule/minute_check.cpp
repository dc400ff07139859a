#include "schedule/minute_check.h"

#include <unordered_map>
#include <utility>

#include "book/task_book.h"
#include "guard/entry_guard.h"
#include "model/minute_plan.h"
#include "model/row_format.h"
#include "schedule/popup_notice.h"
#include "schedule/task_actions.h"
#include "settings_values.h"
#include "storage/settings.h"
#include "windows/list_paint.h"
#include "windows/popup_window.h"

namespace {

// Whether a planned task still stands in the book as the plan left it. While
// the list's revision is the one that the plan's changes left, every task
// does; once a command changed the list, each is looked up by its id.
class PlanWatch {
 public:
  explicit PlanWatch(unsigned long revision) : revision_(revision) {}

  bool listUnchanged() const { return taskBook().revision() == revision_; }

  bool stillAsPlanned(const PlannedTask& planned) const {
    if (planned.removed || listUnchanged())
      return true;
    const TaskList& tasks = taskBook().tasks();
    const int32_t index = tasks.indexOfId(planned.task.id());
    return index >= 0 && tasks.at(index) == planned.task;
  }

  // Takes the lines of the reports whose tasks still stand so, found in one
  // pass over the list: there may be many.
  std::vector<PopupLine> takeLinesStillAsPlanned(std::vector<PlannedReport>& reports) const {
    std::vector<PopupLine> lines;
    lines.reserve(reports.size());
    if (listUnchanged()) {
      for (PlannedReport& report : reports)
        lines.push_back(std::move(report.line));
      return lines;
    }
    std::unordered_map<int32_t, const Task*> standing;
    for (const PlannedReport& report : reports)
      standing.emplace(report.of.task.id(), nullptr);
    const TaskList& tasks = taskBook().tasks();
    for (int32_t i = 0; i < tasks.count(); ++i) {
      const auto found = standing.find(tasks.at(i).id());
      if (found != standing.end())
        found->second = &tasks.at(i);
    }
    for (PlannedReport& report : reports) {
      const Task* now = standing.at(report.of.task.id());
      if (report.of.removed || (now && *now == report.of.task))
        lines.push_back(std::move(report.line));
    }
    return lines;
  }

 private:
  unsigned long revision_;
};

// Carries out the task's action in a step of its own, if the task still
// stands as planned. True when it acted. A failed step leaves the task as the
// plan left it: retired.
bool act(const char* step, const PlannedTask& planned, const CivilMinute& checked,
         const PlanWatch& watch, CheckResult& result) {
  bool acted = false;
  if (!runGuarded(GuardedStep{step}, [&] {
        if (!watch.stillAsPlanned(planned))
          return;
        std::string failure = performTaskAction(planned.task, checked);
        if (!failure.empty())
          result.actionFailures.push_back(std::move(failure));
        acted = true;
      }))
    result.failed = true;
  return acted;
}

}  // namespace

CheckResult runMinuteCheck(const CivilMinute& checked) {
  CheckResult result;
  MinutePlan plan;
  unsigned long revision = 0;
  if (!runGuarded(GuardedStep{"plan the tasks due"}, [&] {
        const Settings& settings = currentSettings();
        TaskBook& book = taskBook();
        plan = planMinute(book.tasks(), checked, missedTasksMode(settings), settings.autoDelete);
        book.apply(plan);
        revision = book.revision();
      })) {
    // The book is put back as it was: nothing acts.
    result.failed = true;
    plan = MinutePlan{};
  }
  result.changed = !plan.changesNothing();
  const PlanWatch watch(revision);

  for (const PlannedTask& task : plan.lateLaunches)
    act("handle the missed tasks", task, checked, watch, result);
  if (!plan.reports.empty() && !runGuarded(GuardedStep{"handle the missed tasks"}, [&] {
        // Shown at once: the message box would lay out its whole text again
        // for every line added.
        const std::vector<PopupLine> lines = watch.takeLinesStillAsPlanned(plan.reports);
        if (!lines.empty())
          showPopupLines(lines);
      }))
    result.failed = true;
  for (const PlannedTask& task : plan.onTime)
    if (act("carry out a due task", task, checked, watch, result))
      ++result.fired;

  // The popup's sound, once for the whole check.
  noticePopup(checked);
  // Rows that count down to their task change with every minute.
  if (formatShowsCountdown(currentSettings().format))
    refreshList();
  return result;
}
