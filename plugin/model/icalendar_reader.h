// The components of an iCalendar file: BEGIN and END read into a tree, and
// the events, to-dos and time zones it holds. A file that is damaged (not
// iCalendar at all, a line that is not an iCalendar line, an END that closes
// another component than the one open, a component left open at the end, as
// a file that was cut off leaves it) is read as nothing but its damage.
#pragma once

#include <string>
#include <vector>

#include "model/icalendar_lines.h"

struct CalendarComponent {
  // Upper case: "VEVENT", "VALARM".
  std::string name;
  // The line of its BEGIN.
  int lineNumber = 0;
  std::vector<ContentLine> properties;
  std::vector<CalendarComponent> children;

  // The first property of that name, or null.
  const ContentLine* property(const char* upperName) const;
};

struct CalendarFile {
  // The VEVENT and VTODO components of every VCALENDAR, in file order.
  std::vector<CalendarComponent> entries;
  // The VTIMEZONE components.
  std::vector<CalendarComponent> timeZones;
  // "" for a file read whole; else what is wrong, a fragment that follows
  // "The file cannot be read: ", such as "line 12 is not an iCalendar line".
  std::string damage;
};

CalendarFile readCalendarFile(const std::string& text);
