// What one minute check may carry out, told from the task list before it:
// the tasks due at the checked minute act, and under fire the overdue
// run-program tasks run late. Nothing else acts, so no system action, and
// outside fire no program, runs for a minute that was skipped.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "model/civil_time.h"
#include "model/overdue_tasks.h"
#include "model/task_list.h"

// Actions by task type; a popup is no action and stays 0.
struct ActionCounts {
  std::array<int, kTaskTypeCount> byType{};

  bool any() const;
  bool operator==(const ActionCounts& other) const { return byType == other.byType; }
  bool operator!=(const ActionCounts& other) const { return !(*this == other); }
  // "1 logoff, 2 run program", or "none".
  std::string describe() const;
};

struct MinuteCheckForecast {
  ActionCounts actions;
  int due = 0;         // tasks of a known type due at the minute
  int repeating = 0;   // of them, those with a rule
  int missedRule = 0;  // of those, the ones whose own minute had passed unchecked
  int overdue = 0;     // tasks found overdue, handled unless under skip
};

MinuteCheckForecast forecastCheck(const TaskList& before, const CivilMinute& checked,
                                  MissedTasksMode mode);
// The actions among the fake platform's calls from the given index on.
ActionCounts actionsIn(const std::vector<std::string>& calls, size_t from);
