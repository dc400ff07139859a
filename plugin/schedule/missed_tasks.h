// Tasks whose minute passed without a check, handled at each check as the
// missedTasks setting says (under skip, the default, nothing is done).
#pragma once

#include <string>
#include <vector>

#include "model/civil_time.h"

struct MissedCheck {
  int handled = 0;
  bool failed = false;
};

// Under notify and fire, every task overdue at the checked minute, oldest
// first: a run-program task under fire runs, every other one is reported by
// a line of the popup, all of them shown at once below what the popup shows
// already; then each is retired as a task that fired. All of them are one
// step with one commit of the book, so that a long list with many missed
// tasks is handled at once; a step that fails is put back whole. A program
// that did not start adds the text of its error box to the failures, for the
// caller to show.
MissedCheck handleMissedTasks(const CivilMinute& checked, std::vector<std::string>& failures);
