// Elapsed time on the local clock: the one place that asks the C runtime's
// time-zone rules, so that adding minutes across a daylight-saving change
// gives the wall-clock minute that is really that far ahead.
#pragma once

#include <cstdint>
#include <optional>

#include "model/civil_time.h"

// The current local minute. `daylightSaving` tells whether daylight saving is
// in effect (1) or not (0); -1 lets the runtime decide, which in the hour that
// repeats when daylight saving ends takes the second, standard-time one.
struct LocalNow {
  CivilMinute minute;
  int daylightSaving = -1;
};

// The local wall-clock minute that lies the given number of elapsed minutes
// after now. Outside the runtime's range (before 1970, after 3000) it falls
// back to wall-clock arithmetic, which ignores daylight-saving changes.
CivilMinute addElapsedMinutes(const LocalNow& now, int64_t minutes);

// Seconds since 1970-01-01 00:00 UTC of a local wall-clock minute, the
// runtime deciding on daylight saving as for LocalNow; nothing outside the
// runtime's range.
std::optional<int64_t> localSeconds(const LocalNow& when);
// The local wall-clock minute of a second since 1970-01-01 00:00 UTC (its
// seconds dropped); nothing outside the runtime's range.
std::optional<CivilMinute> localMinuteAt(int64_t seconds);
// The elapsed minutes from now until the clock shows the given minute
// (negative for one that passed). The runtime decides which of the two
// minutes of the hour that repeats is meant. Outside the runtime's range it
// counts wall-clock minutes.
int64_t elapsedMinutesUntil(const LocalNow& now, const CivilMinute& when);
