#include "model/minute_plan.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "model/recurrence.h"

namespace {

// Long lists hold many tasks of one rule: each text is read once in a row.
class RuleReader {
 public:
  const RepeatRule& ruleOf(const Task& task) {
    if (text_ != task.repeat()) {
      text_ = task.repeat();
      rule_ = taskRule(task);
    }
    return rule_;
  }

 private:
  std::string text_;
  RepeatRule rule_ = RepeatRule::None;
};

// A task due at the checked minute, with the time key by which the ordering
// after the missed tasks places it.
struct DueTask {
  int32_t index;
  int32_t keyAfterMissed;
};

// The order in which the tasks due fire: list order, as the orderings of the
// check leave it. Those orderings are stable, and every task due has the
// checked minute's key when the list is ordered after the moves and after
// each firing, so only the ordering after the missed tasks can change their
// order: there a task that moves on to this minute later still has the key
// of its passed minute.
void orderForFiring(std::vector<DueTask>& due, bool missedTasksOrdered) {
  std::sort(due.begin(), due.end(),
            [](const DueTask& a, const DueTask& b) { return a.index < b.index; });
  if (missedTasksOrdered)
    std::stable_sort(due.begin(), due.end(), [](const DueTask& a, const DueTask& b) {
      return a.keyAfterMissed < b.keyAfterMissed;
    });
}

bool isRemoved(const Retirement& retirement) {
  return retirement.end == Retirement::End::Removed;
}

}  // namespace

Retirement retirementOf(const Task& task, const CivilMinute& after, bool autoDelete) {
  const RepeatRule rule = taskRule(task);
  if (rule != RepeatRule::None) {
    if (const std::optional<CivilMinute> next = nextOccurrence(rule, task.when(), after))
      return {Retirement::End::MovesOn, *next};
    return {Retirement::End::Deactivated, {}};
  }
  return {autoDelete ? Retirement::End::Removed : Retirement::End::Deactivated, {}};
}

void applyRetirement(Task& task, const Retirement& retirement) {
  switch (retirement.end) {
    case Retirement::End::MovesOn:
      task.moveTo(retirement.next);
      return;
    case Retirement::End::Deactivated:
      task.setActive(false);
      return;
    case Retirement::End::Removed:
      return;
  }
}

MinutePlan planMinute(const TaskList& tasks, const CivilMinute& checked, MissedTasksMode mode,
                      bool autoDelete) {
  MinutePlan plan;
  const CivilMinute justBefore = addWallMinutes(checked, -1);
  const bool handlesMissed = mode != MissedTasksMode::Skip;
  std::vector<int32_t> overdue;
  std::vector<DueTask> due;
  RuleReader rules;
  // One pass over the list; the cheap tests first, as most tasks lie ahead.
  for (int32_t i = 0; i < tasks.count(); ++i) {
    const Task& task = tasks.at(i);
    if (!task.active())
      continue;
    const CivilMinute when = task.when();
    if (when == checked) {
      due.push_back({i, task.timeKey()});
      continue;
    }
    if (!(when < checked))
      continue;
    if (handlesMissed && isOverdue(task, checked)) {
      overdue.push_back(i);
      continue;
    }
    if (task.repeat()[0] == '\0')
      continue;
    const RepeatRule& rule = rules.ruleOf(task);
    if (rule == RepeatRule::None)
      continue;
    if (const std::optional<CivilMinute> next = nextOccurrence(rule, when, justBefore))
      plan.moves.push_back({task.id(), i, *next});
  }

  // The tasks that the plan changes, as it leaves them, by index.
  std::unordered_map<int32_t, PlannedTask> changed;
  std::vector<int32_t> lateLaunches;
  std::vector<std::pair<int32_t, PopupLine>> reports;
  sortOldestFirst(tasks, overdue);
  for (int32_t index : overdue) {
    const Task& task = tasks.at(index);
    if (runsLate(task, mode))
      lateLaunches.push_back(index);
    else if (std::optional<PopupLine> line = missedReport(task, mode))
      reports.emplace_back(index, std::move(*line));
    const Retirement retirement = retirementOf(task, justBefore, autoDelete);
    Task left = task;
    applyRetirement(left, retirement);
    plan.missed.push_back({task.id(), index, justBefore, retirement});
    // A removed task keeps its passed minute, so it is never due here.
    if (left.active() && left.when() == checked)
      due.push_back({index, left.timeKey()});
    changed.emplace(index, PlannedTask{std::move(left), isRemoved(retirement)});
  }
  for (const PlannedMove& move : plan.moves) {
    if (move.to != checked)
      continue;
    Task moved = tasks.at(move.index);
    due.push_back({move.index, moved.timeKey()});
    moved.moveTo(checked);
    changed.emplace(move.index, PlannedTask{std::move(moved), false});
  }

  orderForFiring(due, !plan.missed.empty());
  for (const DueTask& task : due) {
    const auto found = changed.find(task.index);
    Task left = found != changed.end() ? found->second.task : tasks.at(task.index);
    const Retirement retirement = retirementOf(left, checked, autoDelete);
    applyRetirement(left, retirement);
    plan.due.push_back({left.id(), task.index, checked, retirement});
    changed.insert_or_assign(task.index, PlannedTask{std::move(left), isRemoved(retirement)});
  }

  for (int32_t index : lateLaunches)
    plan.lateLaunches.push_back(changed.at(index));
  for (auto& [index, line] : reports)
    plan.reports.push_back({changed.at(index), std::move(line)});
  for (const DueTask& task : due)
    plan.onTime.push_back(changed.at(task.index));
  return plan;
}
