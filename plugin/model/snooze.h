// The snooze of a popup message: the snoozeMinutes setting, the button's
// caption and the minute of the reminder that a snooze adds.
#pragma once

#include <string>

#include "model/civil_time.h"
#include "model/local_time.h"

// The longest snooze: one day.
constexpr int kMaxSnoozeMinutes = 1440;

// The setting as it is used: 1 to 1440 minutes, or 0 (no snooze) for a value
// that is negative or above a day.
int snoozeMinutesFrom(int value);
// "Snooze 5 min".
std::string snoozeCaption(int minutes);
// The minute that lies the given number of minutes after the current one:
// elapsed time, so that a snooze over the start of daylight saving lands on a
// minute that the clock really shows.
CivilMinute snoozeMinute(const LocalNow& now, int minutes);
