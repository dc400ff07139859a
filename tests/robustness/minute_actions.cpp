/*
 * Tells what one minute check should carry out and what it did carry out, both as counts by task
 * type that can be compared directly. The forecast walks the task list as it stood before the
 * check, so the caller has to copy the list first. The tally reads the call log by the prefix of
 * each entry, so it depends on the wording that the fake platform logs.
 */
#include "robustness/minute_actions.h"

#include <windows.h>

#include "model/occurrence.h"
#include "model/rule_grammar.h"

namespace {

// The minute itself, or for a task with a rule whose minute passed, its rule's
// first occurrence from the checked minute on.
bool comesDueAt(const Task& task, const CivilMinute& checked) {
  if (task.when() == checked)
    return true;
  const RepeatRule rule = taskRule(task);
  if (rule == RepeatRule::None || !(task.when() < checked))
    return false;
  // The search starts a minute early, at 10:29 for a checked 10:30, so that an occurrence at 10:30
  // itself can be the result.
  const auto next = nextOccurrence(rule, task.when(), addWallMinutes(checked, -1));
  return next && *next == checked;
}

bool startsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

std::string exitCall(UINT flags) {
  // The closing blank ends the number: without it, "exit 2" would match a call logged as "exit 24"
  // too.
  return "exit " + std::to_string(flags) + " ";
}

}  // namespace

bool ActionCounts::any() const {
  for (int count : byType)
    if (count)
      return true;
  return false;
}

std::string ActionCounts::describe() const {
  std::string out;
  for (int type = 0; type < kTaskTypeCount; ++type) {
    if (byType[type])
      out +=
          (out.empty() ? "" : ", ") + std::to_string(byType[type]) + " " + taskTypeRow(type).name;
  }
  return out.empty() ? "none" : out;
}

MinuteCheckForecast forecastCheck(const TaskList& before, const CivilMinute& checked,
                                  MissedTasksMode mode) {
  MinuteCheckForecast forecast;
  for (int i = 0; i < before.count(); ++i) {
    const Task& task = before.at(i);
    if (!task.active() || !isKnownTaskType(task.type()))
      continue;
    const bool overdue = isValidMinute(task.when()) && task.when() < checked;
    if (overdue && mode != MissedTasksMode::Skip) {
      ++forecast.overdue;
      // No else follows: under fire, an overdue run-program task whose rule also falls on the
      // checked minute is counted here and again below, 2 in all.
      if (mode == MissedTasksMode::Fire && task.type() == RunProgram)
        ++forecast.actions.byType[RunProgram];
    }
    if (!comesDueAt(task, checked))
      continue;
    ++forecast.due;
    if (taskRule(task) != RepeatRule::None) {
      ++forecast.repeating;
      forecast.missedRule += task.when() != checked;
    }
    if (task.type() != PopupWindow)
      ++forecast.actions.byType[task.type()];
  }
  return forecast;
}

ActionCounts actionsIn(const std::vector<std::string>& calls, size_t from) {
  ActionCounts counts;
  for (size_t i = from; i < calls.size(); ++i) {
    const std::string& call = calls[i];
    if (startsWith(call, exitCall(EWX_LOGOFF)))
      ++counts.byType[Logoff];
    else if (startsWith(call, exitCall(EWX_REBOOT)))
      ++counts.byType[Restart];
    else if (startsWith(call, exitCall(EWX_POWEROFF)))
      ++counts.byType[Shutdown];
    else if (startsWith(call, "power suspend 1 "))
      ++counts.byType[Suspend];
    else if (startsWith(call, "shell "))
      ++counts.byType[RunProgram];
  }
  return counts;
}
