#include "model/minute_plan.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "model/occurrence.h"
#include "model/rule_grammar.h"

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
// after the missed tasks places it; one that moved here from a passed minute
// (retired as missed, or moved on) is due at the checked minute all the same.
struct DueTask {
  int32_t index;
  int32_t keyAfterMissed;
  bool movedHere;
  // A missed task that its retirement moved here: where it stands in
  // plan.missed, since that retirement (a count down too) comes first; -1
  // for the others.
  int32_t missedAt = -1;
};

// The order in which the tasks due fire: their order in the list once the
// changes before them are made. The list's orderings are stable, and at each
// but the first (after the missed tasks) every task due has the checked
// minute's key, so only that first one can change their order: there a task
// that is moved on to this minute afterwards still has its passed minute's key.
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
    if (rule.remaining == 1)
      return {Retirement::End::Deactivated, {}, {}};
    if (const std::optional<CivilMinute> next = nextOccurrence(rule, task.when(), after))
      return {Retirement::End::MovesOn, *next,
              rule.remaining > 1 ? countedDown(task.repeat()) : std::string()};
    return {Retirement::End::Deactivated, {}, {}};
  }
  return {autoDelete ? Retirement::End::Removed : Retirement::End::Deactivated, {}, {}};
}

void applyRetirement(Task& task, const Retirement& retirement) {
  switch (retirement.end) {
    case Retirement::End::MovesOn:
      task.moveTo(retirement.next);
      if (!retirement.repeat.empty())
        task.setRepeat(retirement.repeat.c_str());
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
  // One reading of that minute on the runtime's clock for every task moved.
  OccurrenceBound movesBound(justBefore);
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
      due.push_back({i, task.timeKey(), false, -1});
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
    if (const std::optional<CivilMinute> next = nextOccurrence(rule, when, movesBound))
      plan.moves.push_back({task.id(), i, *next});
  }

  // The key of a task at the checked minute: the key of every task due.
  std::optional<int32_t> checkedKey;
  const auto keyOfChecked = [&checkedKey, &checked] {
    if (!checkedKey)
      checkedKey = Task(true, PopupWindow, checked, "", "", "").timeKey();
    return *checkedKey;
  };
  sortOldestFirst(tasks, overdue);
  plan.missed.reserve(overdue.size());
  for (int32_t index : overdue) {
    const Task& task = tasks.at(index);
    const Retirement retirement = retirementOf(task, justBefore, autoDelete);
    plan.missed.push_back({task.id(), index, justBefore, retirement});
    if (retirement.end == Retirement::End::MovesOn && retirement.next == checked)
      due.push_back({index, keyOfChecked(), true, static_cast<int32_t>(plan.missed.size() - 1)});
  }
  // These still have the key of their passed minute when the list is ordered
  // after the missed tasks.
  for (const PlannedMove& move : plan.moves)
    if (move.to == checked)
      due.push_back({move.index, tasks.at(move.index).timeKey(), true, -1});

  orderForFiring(due, !plan.missed.empty());
  // Where each task due stands in plan.onTime, for the missed ones among them.
  std::unordered_map<int32_t, size_t> dueAt;
  plan.due.reserve(due.size());
  plan.onTime.reserve(due.size());
  for (const DueTask& task : due) {
    Task left = tasks.at(task.index);
    if (task.missedAt >= 0)
      applyRetirement(left, plan.missed[task.missedAt].retirement);
    else if (task.movedHere)
      left.moveTo(checked);
    const Retirement retirement = retirementOf(left, checked, autoDelete);
    applyRetirement(left, retirement);
    plan.due.push_back({left.id(), task.index, checked, retirement});
    dueAt.emplace(task.index, plan.onTime.size());
    plan.onTime.push_back({std::move(left), isRemoved(retirement)});
  }

  // A missed task acts as the plan leaves it: as its firing on time left it
  // when it fell due, else as its retirement did.
  for (const PlannedRetirement& missed : plan.missed) {
    const Task& task = tasks.at(missed.index);
    const bool late = runsLate(task, mode);
    std::optional<PopupLine> line = late ? std::nullopt : missedReport(task, mode);
    if (!late && !line)
      continue;
    const auto firing = dueAt.find(missed.index);
    PlannedTask left = firing != dueAt.end() ? plan.onTime[firing->second]
                                             : PlannedTask{task, isRemoved(missed.retirement)};
    if (firing == dueAt.end())
      applyRetirement(left.task, missed.retirement);
    if (late)
      plan.lateLaunches.push_back(std::move(left));
    else
      plan.reports.push_back({std::move(left), std::move(*line)});
  }
  return plan;
}
