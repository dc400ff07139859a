// What becomes of a task once it fired, or was handled as missed.
#pragma once

#include <windows.h>

#include "model/civil_time.h"

// The minute of a clock reading.
CivilMinute minuteOfReading(const SYSTEMTIME& now);

// A task with a rule moves on to its next occurrence after the given minute
// and stays active; one without goes: deleted with autoDelete, else
// deactivated. A rule that has no later occurrence (past the year 9999)
// ends like a one-shot task, but autoDelete never removes a task with a
// rule. The selected index follows its task over a removal.
void retireTask(int index, const CivilMinute& after);
