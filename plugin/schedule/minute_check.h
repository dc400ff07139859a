// One minute check: plans it, makes the plan's changes in the book (saved
// before anything acts), then lets the tasks act, each in a guarded step of
// its own; at the end the popup's sound and the list's countdown.
#pragma once

#include <string>
#include <vector>

#include "model/civil_time.h"

struct CheckResult {
  // The tasks that acted on time.
  int fired = 0;
  // The plan changed the list (and so saved it, and tasks may have acted).
  bool changed = false;
  // A step failed and showed its error box.
  bool failed = false;
  // The error boxes of the actions that did not happen (a program that did
  // not start, a refused logoff, restart, shutdown or suspend), for the
  // caller to show once the timer is armed again: a box runs a message loop.
  std::vector<std::string> actionFailures;
  // Actions ran, the file was saved or a box was shown: the clock must be
  // read again.
  bool tookLong() const { return changed || failed; }
};

// Handles the tasks missed before the checked minute as the missedTasks
// setting says, moves on the other passed repeating tasks, then fires every
// active task due in that minute. Every act is carried out on the task as the
// saved plan left it, and only while the list still holds it so: a task that
// a command deleted or changed meanwhile (an act may run a message loop)
// does not act. An act that fails shows its error box and leaves its task
// retired, so that it never fires again; the others still act.
CheckResult runMinuteCheck(const CivilMinute& checked);
