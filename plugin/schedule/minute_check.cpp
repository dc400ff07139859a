#include "schedule/minute_check.h"

#include <unordered_map>
#include <utility>

#include "book/task_book.h"
#include "guard/entry_guard.h"
#include "model/history_line.h"
#include "model/minute_plan.h"
#include "model/row_format.h"
#include "schedule/popup_notice.h"
#include "schedule/power_countdown.h"
#include "schedule/task_actions.h"
#include "settings_values.h"
#include "storage/settings.h"
#include "storage/task_history.h"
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
  // pass over the list: there may be many. `reported` gets their tasks.
  std::vector<PopupLine> takeLinesStillAsPlanned(std::vector<PlannedReport>& reports,
                                                 std::vector<const Task*>& reported) const {
    std::vector<PopupLine> lines;
    lines.reserve(reports.size());
    if (listUnchanged()) {
      for (PlannedReport& report : reports) {
        lines.push_back(std::move(report.line));
        reported.push_back(&report.of.task);
      }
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
      if (report.of.removed || (now && *now == report.of.task)) {
        lines.push_back(std::move(report.line));
        reported.push_back(&report.of.task);
      }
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
        // With the warning setting on, a power task acts at the countdown's end.
        std::string failure =
            handToPowerCountdown(planned.task) ? "" : performTaskAction(planned.task, checked);
        if (!failure.empty())
          result.actionFailures.push_back(std::move(failure));
        acted = true;
      }))
    result.failed = true;
  return acted;
}

// The tasks that the plan moves on to a later occurrence, as they stood in
// the list that it was made from, and where each goes. A passed task moved to
// the checked minute is due there, and moves on from it.
std::vector<std::pair<Task, CivilMinute>> movesOf(const MinutePlan& plan, const TaskList& tasks,
                                                  const CivilMinute& checked) {
  std::vector<std::pair<Task, CivilMinute>> moves;
  for (const PlannedMove& move : plan.moves)
    if (move.to != checked)
      moves.emplace_back(tasks.at(move.index), move.to);
  for (const auto* retired : {&plan.missed, &plan.due})
    for (const PlannedRetirement& task : *retired)
      if (task.retirement.end == Retirement::End::MovesOn && task.retirement.next != checked)
        moves.emplace_back(tasks.at(task.index), task.retirement.next);
  return moves;
}

}  // namespace

CheckResult runMinuteCheck(const CivilMinute& checked) {
  CheckResult result;
  // The check's lines of the history are written together at its end.
  HistoryBatch history;
  MinutePlan plan;
  std::vector<std::pair<Task, CivilMinute>> moves;
  unsigned long revision = 0;
  if (!runGuarded(GuardedStep{"plan the tasks due"}, [&] {
        const Settings& settings = currentSettings();
        TaskBook& book = taskBook();
        plan = planMinute(book.tasks(), checked, missedTasksMode(settings), settings.autoDelete);
        moves = movesOf(plan, book.tasks(), checked);
        book.apply(plan);
        revision = book.revision();
      })) {
    // The book is put back as it was: nothing acts.
    result.failed = true;
    plan = MinutePlan{};
    moves.clear();
  }
  result.changed = !plan.changesNothing();
  const PlanWatch watch(revision);

  for (const PlannedTask& task : plan.lateLaunches)
    act("handle the missed tasks", task, checked, watch, result);
  if (!plan.reports.empty() && !runGuarded(GuardedStep{"handle the missed tasks"}, [&] {
        // Shown at once: the message box would lay out its whole text again
        // for every line added.
        std::vector<const Task*> reported;
        const std::vector<PopupLine> lines = watch.takeLinesStillAsPlanned(plan.reports, reported);
        if (!lines.empty())
          showPopupLines(lines);
        for (const Task* task : reported)
          recordTaskOutcome(*task, TaskOutcome::ReportedMissed);
      }))
    result.failed = true;
  for (const PlannedTask& task : plan.onTime)
    if (act("carry out a due task", task, checked, watch, result))
      ++result.fired;
  // Told after what the tasks did, as they were made before it: a task that
  // fired, then went on.
  for (const auto& [task, to] : moves)
    recordTaskOutcome(task, TaskOutcome::MovedOn, isoMinuteText(to));
  std::string historyFailure = history.end();
  if (!historyFailure.empty())
    result.actionFailures.push_back(std::move(historyFailure));

  // The popup's sound, once for the whole check.
  noticePopup(checked);
  // Rows that count down to their task change with every minute.
  if (formatShowsCountdown(currentSettings().format))
    refreshList();
  return result;
}
