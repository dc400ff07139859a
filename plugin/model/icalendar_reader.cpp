/*
 * Turns the lines of an iCalendar text into a tree of components, then picks the events, to-dos
 * and time zones out of it. The open components form a stack: BEGIN pushes one, a property goes to
 * the top one, and END pops it into its parent or, at the bottom, into the finished calendars. The
 * first damage found ends the reading, and its text is then returned with no entries.
 */
#include "model/icalendar_reader.h"

#include <utility>

namespace {

// The name that BEGIN or END gives: letter case and trailing blanks do not count.
std::string componentName(const std::string& value) {
  std::string name = value;
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
    name.pop_back();
  return asciiUpper(name);
}

std::string beganAt(const CalendarComponent& component) {
  return component.name + " begun on line " + std::to_string(component.lineNumber);
}

// What the file's text holds when nothing is wrong; the damage otherwise.
std::string readComponents(const std::string& text, std::vector<CalendarComponent>& calendars) {
  ContentLineReader reader(text);
  ContentLine line;
  // The components open, outermost first; the last is being read.
  std::vector<CalendarComponent> open;
  bool any = false;
  while (reader.next(line)) {
    if (line.name == "BEGIN" || line.name == "END")
      line.value = componentName(line.value);
    if (line.name == "BEGIN") {
      if (open.empty() && line.value != "VCALENDAR")
        return any ? "line " + std::to_string(line.lineNumber) + " follows the calendar's end"
                   : "it does not begin with BEGIN:VCALENDAR";
      CalendarComponent component;
      component.name = line.value;
      component.lineNumber = line.lineNumber;
      open.push_back(std::move(component));
      any = true;
    } else if (line.name == "END") {
      if (open.empty() || open.back().name != line.value) {
        const std::string where =
            "END:" + line.value + " on line " + std::to_string(line.lineNumber);
        return open.empty() ? where + " closes nothing"
                            : where + " closes the " + beganAt(open.back());
      }
      // Moved out before pop_back() destroys its slot; after the pop, open.back() is the parent
      // that takes it.
      CalendarComponent done = std::move(open.back());
      open.pop_back();
      if (open.empty())
        calendars.push_back(std::move(done));
      else
        open.back().children.push_back(std::move(done));
    } else if (open.empty()) {
      return any ? "line " + std::to_string(line.lineNumber) + " follows the calendar's end"
                 : "it does not begin with BEGIN:VCALENDAR";
    } else {
      open.back().properties.push_back(std::move(line));
      line = ContentLine();
    }
  }
  // Told ahead of a component left open: a line that stopped the reader also leaves its component
  // open, and the line is the cause to name.
  if (!reader.problem().empty())
    return any ? reader.problem() : "it does not begin with BEGIN:VCALENDAR";
  if (!open.empty())
    return "it ends inside the " + beganAt(open.back()) + " (the file may be cut off)";
  if (!any)
    return "it holds no calendar";
  return "";
}

}  // namespace

const ContentLine* CalendarComponent::property(const char* upperName) const {
  // The names are compared exactly, so a lower-case argument finds nothing. The pointer is into
  // `properties` and ends with it.
  for (const ContentLine& line : properties)
    if (line.name == upperName)
      return &line;
  return nullptr;
}

CalendarFile readCalendarFile(const std::string& text) {
  CalendarFile file;
  std::vector<CalendarComponent> calendars;
  file.damage = readComponents(text, calendars);
  // Calendars completed before the damage are dropped here too, so a caller never gets half a
  // file.
  if (!file.damage.empty())
    return file;
  for (CalendarComponent& calendar : calendars)
    for (CalendarComponent& child : calendar.children) {
      // Looks at direct children of a calendar: a VALARM stays inside its VEVENT, and other kinds
      // are left out.
      if (child.name == "VEVENT" || child.name == "VTODO")
        file.entries.push_back(std::move(child));
      else if (child.name == "VTIMEZONE")
        file.timeZones.push_back(std::move(child));
    }
  return file;
}
