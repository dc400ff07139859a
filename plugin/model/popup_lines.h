// The lines of one popup message: each line the popup shows, with the text
// that a snooze of it reminds of again.
#pragma once

#include <string>
#include <vector>

struct PopupLine {
  std::string shown;
  // What the line says without its "Missed at" prefix: the text of a later
  // reminder, which then is not missed any more.
  std::string reminder;
};

// The shown lines, one per line of the message box (CR LF between them).
std::string shownText(const std::vector<PopupLine>& lines);
// The reminders as one line of a task's text, " / " between them.
std::string reminderText(const std::vector<PopupLine>& lines);
