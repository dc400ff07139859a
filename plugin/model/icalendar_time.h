// The times of an iCalendar file: dates and date-times as written (floating,
// UTC or of a named zone), and the offsets from UTC that a VTIMEZONE gives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/civil_time.h"
#include "model/icalendar_lines.h"
#include "model/icalendar_reader.h"

struct CalendarTime {
  enum class Kind {
    // A wall-clock time of wherever the reader is.
    Floating,
    // Ends in "Z".
    Utc,
    // A wall-clock time of the zone that its TZID names.
    Zoned,
    // A whole day (VALUE=DATE); the minute is its 00:00.
    Date,
  };
  Kind kind = Kind::Floating;
  // Seconds dropped.
  CivilMinute minute{};
  std::string zone;
};

// "YYYYMMDD", or "YYYYMMDDTHHMMSS" with an optional "Z", as a date or a
// date-time that exists; nothing for any other text. A date-time of a
// non-empty zone is Zoned, unless it is UTC.
std::optional<CalendarTime> parseCalendarTime(const std::string& value, const std::string& zone);
// The time of a DTSTART, DUE or UNTIL-like property, with its TZID and its
// VALUE=DATE; nothing when the value cannot be read.
std::optional<CalendarTime> calendarTimeOf(const ContentLine& line);

// Seconds since 1970-01-01 00:00 of the minute read as UTC.
int64_t utcSecondsOf(const CivilMinute& minute);
// The UTC minute of such seconds.
CivilMinute utcMinuteAt(int64_t seconds);
// "20310720T094500" and "20310720T094500Z" and "20310720".
std::string floatingTimeText(const CivilMinute& minute);
std::string utcTimeText(const CivilMinute& minute);
std::string dateText(int64_t day);

// The offsets from UTC of one VTIMEZONE: its STANDARD and DAYLIGHT parts,
// each from its DTSTART on, again at every onset of its yearly RRULE (by
// month and an nth weekday, as "BYMONTH=10;BYDAY=-1SU", or by month days)
// until its UNTIL, and at its RDATEs.
class ZoneOffsets {
 public:
  explicit ZoneOffsets(const CalendarComponent& timeZone);

  const std::string& id() const { return id_; }
  // False when a part could not be read (no offsets, a rule of another
  // kind): then the zone gives no offsets at all.
  bool readable() const { return readable_; }
  // Minutes east of UTC at the zone's wall-clock minute; nothing when the
  // zone is not readable.
  std::optional<int> offsetAt(const CivilMinute& wall) const;

 private:
  struct YearlyRule {
    int month = 0;
    // With a weekday: the nth (1 to 5) or nth last (-1 to -5) such day, or 0
    // for the first listed month day that is such a weekday.
    int nth = 0;
    int weekday = -1;
    std::vector<int> monthDays;
    std::optional<CivilMinute> until;
  };
  struct Part {
    CivilMinute start{};
    int offsetFrom = 0;
    int offsetTo = 0;
    std::optional<YearlyRule> rule;
    std::vector<CivilMinute> dates;
  };
  bool readPart(const CalendarComponent& component);
  static std::optional<CivilMinute> onsetIn(const Part& part, int year);
  static std::optional<CivilMinute> latestOnset(const Part& part, const CivilMinute& wall);

  std::string id_;
  bool readable_ = false;
  std::vector<Part> parts_;
};

// The parts of a RECUR value ("FREQ=WEEKLY;BYDAY=MO,FR"): names upper case,
// values as written; false when a part has no "=" or a name appears twice.
bool readRecurParts(const std::string& value,
                    std::vector<std::pair<std::string, std::string>>& parts);
// A comma-separated list's items.
std::vector<std::string> listItems(const std::string& value);

// The weekday number (0 = Sunday) of "SU" ... "SA"; -1 for none.
int weekdayOfCode(const std::string& code);
// "SU" ... "SA" of a weekday number.
const char* weekdayCode(int weekday);
