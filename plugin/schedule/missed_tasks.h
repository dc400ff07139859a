// Tasks whose minute passed without a check, handled at each check as the
// missedTasks setting says (under skip, the default, nothing is done).
#pragma once

#include <vector>

#include "model/civil_time.h"
#include "model/popup_lines.h"

struct MissedCheck {
  int handled = 0;
  bool failed = false;
};

// Under notify and fire, every task overdue at the checked minute, oldest
// first: a run-program task under fire runs, every other one is reported by
// a line added to the lines of this check, which the popup shows together;
// then each is retired as a task that fired. All of them are one step with
// one commit of the book, so that a long list with many missed tasks is
// handled at once; a step that fails is put back whole.
MissedCheck handleMissedTasks(const CivilMinute& checked, std::vector<PopupLine>& lines);
