// The snooze of a popup message: the snoozeMinutes setting, the button's
// caption and the minute of the reminder that a snooze adds.
#pragma once

#include <optional>
#include <string>
#include <vector>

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

// One way to snooze: a number of minutes, or to the same wall-clock minute
// tomorrow.
struct SnoozeChoice {
  // 1 to 1440; 0 for tomorrow.
  int minutes = 0;
  bool tomorrow() const { return minutes == 0; }
};
bool operator==(const SnoozeChoice& a, const SnoozeChoice& b);

// "5" (1 to 1440) or "tomorrow" in any letter case, blanks around it
// allowed; nothing for any other text.
std::optional<SnoozeChoice> parseSnoozeChoice(const std::string& text);

// The snoozeChoices setting: a comma list of choices ("5,15,60,tomorrow").
struct SnoozeChoices {
  // In the order written; empty when the value is empty or cannot be read.
  std::vector<SnoozeChoice> choices;
  // The first item that cannot be read; empty when every item can.
  std::string unreadable;
};
SnoozeChoices parseSnoozeChoices(const std::string& value);

// How the snooze menu names a choice: "5 min", "1 h", "1 h 30 min",
// "Tomorrow 08:45" (the current minute).
std::string snoozeChoiceCaption(const SnoozeChoice& choice, const CivilMinute& now);

// The same wall-clock minute on the next day, across a month's end and a
// daylight-saving change alike. A minute that the clock does not show that
// day (the hour skipped when daylight saving starts) becomes the first minute
// after the skipped ones.
CivilMinute snoozeTomorrowMinute(const LocalNow& now);
// The minute of the reminder that the choice makes.
CivilMinute snoozedMinute(const SnoozeChoice& choice, const LocalNow& now);
