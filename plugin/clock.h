// The one reading of the local clock that the scheduler, the commands that
// make tasks and the snooze share, through the platform seam.
#pragma once

#include <windows.h>

#include "model/local_time.h"

struct ClockReading {
  // The current minute; whether daylight saving is in effect is left to the
  // runtime's rules.
  LocalNow now;
  int second = 0;
  int millisecond = 0;
};

ClockReading readClock();
// The current local minute, its seconds dropped.
LocalNow localNow();
// A clock reading as the platform hands it over.
ClockReading readingOf(const SYSTEMTIME& time);
