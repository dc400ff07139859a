// The lines of one popup message: each line the popup shows, with the text
// that a snooze of it reminds of again and the minute it fell due.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/civil_time.h"

struct PopupLine {
  std::string shown;
  // What the line says without its "Missed at" prefix: the text of a later
  // reminder, which then is not missed any more.
  std::string reminder;
  // The minute its task fell due: the checked minute of a task due on time,
  // the task's own minute of a missed one.
  CivilMinute due{};
};

// The shown lines, one per line of the message box (CR LF between them). A
// popup of more than one line begins each with the minute it fell due and two
// blanks ("08:45  Water the plants"); a single line is shown as it is.
std::string shownText(const std::vector<PopupLine>& lines);
// The reminders as one line of a task's text, " / " between them.
std::string reminderText(const std::vector<PopupLine>& lines);

// A line's minute as the unread lines store it (isoMinuteText of
// model/civil_time.h: "2031-07-20 08:45"); nothing for any other text or a
// minute that does not exist on the calendar.
std::optional<CivilMinute> storedMinuteOf(const std::string& text);
