// What one minute check does, worked out before anything is done: which tasks
// are retired or moved on and which act, and in which order. The book applies
// the changes and saves them; only then do the tasks act, each on the task as
// the plan left it, so that an act that runs a message loop (a launch) in
// which a command changes the list can neither act on a task the command
// deleted nor make a task fire twice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/civil_time.h"
#include "model/overdue_tasks.h"
#include "model/popup_lines.h"
#include "model/task.h"
#include "model/task_list.h"

// What becomes of a task once it fired, or was handled as missed. A task
// with a rule moves on to its next occurrence after the given minute and
// stays active; one without goes: removed with autoDelete, else made
// inactive. A rule that has no later occurrence (past its end date or the
// year 9999) ends like a one-shot task, but autoDelete never removes a task
// with a rule.
// A rule with a count ("3 times") counts one down each time the task fires
// or is handled as missed, and with its last time the task is made inactive,
// its rule left at "1 time".
struct Retirement {
  enum class End { MovesOn, Deactivated, Removed };
  End end = End::Deactivated;
  // Where a task that moves on goes.
  CivilMinute next{};
  // The rule's new text when it counted down; "" when it stays as it is.
  std::string repeat;
};
Retirement retirementOf(const Task& task, const CivilMinute& after, bool autoDelete);
// The task as the retirement leaves it; a removed one stays as it was.
void applyRetirement(Task& task, const Retirement& retirement);

// A task retired by the plan: the index it has in the list that the plan was
// made from, and the minute after which its rule takes it on.
struct PlannedRetirement {
  int32_t id = -1;
  int32_t index = -1;
  CivilMinute after{};
  Retirement retirement{};
};

// A passed repeating task that moves on without firing.
struct PlannedMove {
  int32_t id = -1;
  int32_t index = -1;
  CivilMinute to{};
};

// A task that acts, as the plan leaves it: an act that finds it otherwise in
// the list (a command changed or deleted it meanwhile) does not happen. One
// that autoDelete took out of the list cannot be reached by a command and
// always acts.
struct PlannedTask {
  Task task;
  bool removed = false;
};

struct PlannedReport {
  PlannedTask of;
  PopupLine line;
};

struct MinutePlan {
  // The changes, in the order in which the book makes them. The list is
  // ordered after the missed tasks, after the moves and after each task due,
  // as it always has been, so that tasks alike keep their places.
  //   The missed tasks (notify, fire), oldest first, each retired after the
  //   minute before the checked one: a repeating one that then falls on the
  //   checked minute is also due.
  std::vector<PlannedRetirement> missed;
  //   The passed repeating tasks that are not reported (under skip, or of a
  //   type outside the known ones), in list order, each to its first
  //   occurrence from the checked minute on: one that falls on the checked
  //   minute is also due.
  std::vector<PlannedMove> moves;
  //   The tasks due at the checked minute in the order in which they fire,
  //   the order of the list once the changes above are made; each retired
  //   after the checked minute.
  std::vector<PlannedRetirement> due;

  // The acts, in this order, once the changes are saved: the late launches
  // (run-program tasks under fire) oldest first, the reports of the other
  // missed tasks shown at once in one popup, then the tasks due.
  std::vector<PlannedTask> lateLaunches;
  std::vector<PlannedReport> reports;
  std::vector<PlannedTask> onTime;

  bool changesNothing() const { return missed.empty() && moves.empty() && due.empty(); }
};

// The plan of the check of the given minute over the list, as the missedTasks
// mode and the autoDelete setting say. Tasks whose fields name no real minute
// are never missed, moved or due.
MinutePlan planMinute(const TaskList& tasks, const CivilMinute& checked, MissedTasksMode mode,
                      bool autoDelete);
