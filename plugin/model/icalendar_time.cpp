/*
 * Reads and writes iCalendar's dates, times, recurrence parts and weekday codes, and works out a
 * time zone's offset from its VTIMEZONE component. Parsers give nothing, false or -1 for text they
 * cannot read. ZoneOffsets reads each STANDARD and DAYLIGHT child into a part when it is built;
 * offsetAt() then asks each part for its latest onset at or before a wall-clock time, and the
 * latest of these decides. One part that cannot be read makes the whole zone unreadable, so that
 * no offset is given from half its rules.
 */
#include "model/icalendar_time.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The index is the weekday number, Sunday 0, that weekdayFromDays() also gives; both directions of
// the code lookup rest on this order.
const char* const kWeekdayCodes[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

// Reads exactly `count` digits, so a sign or blank fails. On failure `value` may hold a partial
// number and must not be used.
bool digitsAt(const std::string& text, size_t from, size_t count, int& value) {
  if (text.size() < from + count)
    return false;
  value = 0;
  for (size_t i = from; i < from + count; ++i) {
    if (!isAsciiDigit(text[i]))
      return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// "+HHMM" or "-HHMM", seconds optional, in minutes east of UTC.
std::optional<int> offsetOf(const ContentLine* line) {
  if (!line)
    return std::nullopt;
  const std::string& value = line->value;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  if ((value.size() != 5 && value.size() != 7) || (value[0] != '+' && value[0] != '-') ||
      !digitsAt(value, 1, 2, hours) || !digitsAt(value, 3, 2, minutes) ||
      (value.size() == 7 && !digitsAt(value, 5, 2, seconds)) || minutes > 59)
    return std::nullopt;
  // The seconds are checked as digits but dropped, as offsets are kept in whole minutes. "-0330"
  // gives 3 * 60 + 30 = 210, then -210.
  const int offset = hours * 60 + minutes;
  return value[0] == '-' ? -offset : offset;
}

// The day of the nth (or, negative, nth last) weekday of a month; 0 for none.
int nthWeekday(int year, int month, int nth, int weekday) {
  const int days = daysInMonth(year, month);
  if (nth > 0) {
    const int first = weekdayFromDays(daysFromCivil(year, month, 1));
    // The second Sunday of March 2024: the 1st is a Friday (5), so 1 + (0 - 5 + 7) % 7 + 7 = 10. A
    // fifth weekday that the month lacks lands past its end and gives 0.
    const int day = 1 + (weekday - first + 7) % 7 + 7 * (nth - 1);
    return day <= days ? day : 0;
  }
  const int last = weekdayFromDays(daysFromCivil(year, month, days));
  // Counts back from the month's last day. The last Sunday of October 2024: the 31st is a Thursday
  // (4), so 31 - 4 + 0 = 27; nth -2 takes off 7 more.
  const int day = days - (last - weekday + 7) % 7 + 7 * (nth + 1);
  return day >= 1 ? day : 0;
}

}  // namespace

int64_t utcSecondsOf(const CivilMinute& minute) {
  return daysFromCivil(minute.year, minute.month, minute.day) * 86400 + minute.hour * 3600 +
         minute.minute * 60;
}

CivilMinute utcMinuteAt(int64_t seconds) {
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  // Division rounds toward zero, so times before day 0 need a step back: -60 gives day 0 and rest
  // -60, which becomes day -1 and 86340, that is 23:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  return civilFromDays(days, static_cast<int32_t>(rest / 3600),
                       static_cast<int32_t>(rest % 3600 / 60));
}

std::string floatingTimeText(const CivilMinute& minute) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d00", static_cast<int>(minute.year),
                static_cast<int>(minute.month), static_cast<int>(minute.day),
                static_cast<int>(minute.hour), static_cast<int>(minute.minute));
  return text;
}

std::string utcTimeText(const CivilMinute& minute) {
  return floatingTimeText(minute) + "Z";
}

std::string dateText(int64_t day) {
  const CivilMinute date = civilFromDays(day, 0, 0);
  // The first eight characters are YYYYMMDD as long as the year has four digits.
  return floatingTimeText(date).substr(0, 8);
}

std::optional<CalendarTime> parseCalendarTime(const std::string& value, const std::string& zone) {
  CalendarTime time;
  int year = 0;
  int month = 0;
  int day = 0;
  if (!digitsAt(value, 0, 4, year) || !digitsAt(value, 4, 2, month) ||
      !digitsAt(value, 6, 2, day) || !isValidDate(year, month, day))
    return std::nullopt;
  time.minute = {year, month, day, 0, 0};
  // A bare date stands at midnight and ignores `zone`.
  if (value.size() == 8) {
    time.kind = CalendarTime::Kind::Date;
    return time;
  }
  int hour = 0;
  int minute = 0;
  int second = 0;
  // A "Z" at the end outranks `zone`. Second 60, a leap second, is accepted; seconds are checked
  // and then dropped, as the result holds minutes.
  const bool utc = value.size() == 16 && (value[15] == 'Z' || value[15] == 'z');
  if ((value.size() != 15 && !utc) || (value[8] != 'T' && value[8] != 't') ||
      !digitsAt(value, 9, 2, hour) || !digitsAt(value, 11, 2, minute) ||
      !digitsAt(value, 13, 2, second) || hour > 23 || minute > 59 || second > 60)
    return std::nullopt;
  time.minute.hour = hour;
  time.minute.minute = minute;
  if (utc) {
    time.kind = CalendarTime::Kind::Utc;
  } else if (!zone.empty()) {
    time.kind = CalendarTime::Kind::Zoned;
    time.zone = zone;
  }
  return time;
}

std::optional<CalendarTime> calendarTimeOf(const ContentLine& line) {
  std::optional<CalendarTime> time = parseCalendarTime(line.value, line.param("TZID"));
  // A value declared a date that carries a time contradicts itself and is refused. A bare date
  // without VALUE=DATE is accepted.
  if (time && asciiUpper(line.param("VALUE")) == "DATE" && time->kind != CalendarTime::Kind::Date)
    return std::nullopt;
  return time;
}

bool readRecurParts(const std::string& value,
                    std::vector<std::pair<std::string, std::string>>& parts) {
  parts.clear();
  size_t pos = 0;
  while (pos <= value.size()) {
    size_t end = value.find(';', pos);
    if (end == std::string::npos)
      end = value.size();
    const std::string part = value.substr(pos, end - pos);
    pos = end + 1;
    // Stray semicolons are passed over, as in "FREQ=DAILY;"; a value of nothing else leaves
    // `parts` empty and fails at the end.
    if (part.empty())
      continue;
    const size_t equals = part.find('=');
    if (equals == std::string::npos || equals == 0)
      return false;
    const std::string name = asciiUpper(part.substr(0, equals));
    // A part given twice is refused, so callers need not choose between two values.
    for (const auto& known : parts)
      if (known.first == name)
        return false;
    parts.emplace_back(name, part.substr(equals + 1));
  }
  return !parts.empty();
}

// Gives at least one item: an empty value is one empty item, and "MO,,TU" has an empty one in the
// middle, which weekdayOfCode() answers with -1.
std::vector<std::string> listItems(const std::string& value) {
  std::vector<std::string> items;
  size_t pos = 0;
  while (true) {
    const size_t comma = value.find(',', pos);
    items.push_back(
        value.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
    if (comma == std::string::npos)
      return items;
    pos = comma + 1;
  }
}

int weekdayOfCode(const std::string& code) {
  const std::string upperCode = asciiUpper(code);
  for (int day = 0; day < 7; ++day)
    if (upperCode == kWeekdayCodes[day])
      return day;
  return -1;
}

const char* weekdayCode(int weekday) {
  // The double remainder brings negative numbers into range too: -1 becomes 6, "SA".
  return kWeekdayCodes[((weekday % 7) + 7) % 7];
}

ZoneOffsets::ZoneOffsets(const CalendarComponent& timeZone) {
  if (const ContentLine* id = timeZone.property("TZID"))
    id_ = id->value;
  // A zone without a TZID is unreadable, as is one with no STANDARD or DAYLIGHT part.
  readable_ = !id_.empty();
  for (const CalendarComponent& child : timeZone.children)
    if ((child.name == "STANDARD" || child.name == "DAYLIGHT") && !readPart(child))
      readable_ = false;
  if (parts_.empty())
    readable_ = false;
}

// Reads one STANDARD or DAYLIGHT component. The part joins parts_ in the last step, so a refused
// one leaves nothing behind.
bool ZoneOffsets::readPart(const CalendarComponent& component) {
  Part part;
  const ContentLine* start = component.property("DTSTART");
  const std::optional<CalendarTime> startTime = start ? calendarTimeOf(*start) : std::nullopt;
  const std::optional<int> from = offsetOf(component.property("TZOFFSETFROM"));
  const std::optional<int> to = offsetOf(component.property("TZOFFSETTO"));
  if (!startTime || !from || !to)
    return false;
  part.start = startTime->minute;
  part.offsetFrom = *from;
  part.offsetTo = *to;
  for (const ContentLine& line : component.properties) {
    if (line.name == "RDATE") {
      for (const std::string& item : listItems(line.value)) {
        const std::optional<CalendarTime> date = parseCalendarTime(item, "");
        if (!date)
          return false;
        part.dates.push_back(date->minute);
      }
    } else if (line.name == "RRULE") {
      if (part.rule)
        return false;
      std::vector<std::pair<std::string, std::string>> recur;
      if (!readRecurParts(line.value, recur))
        return false;
      YearlyRule rule;
      // Without a BYMONTH the change falls in the month of DTSTART.
      rule.month = part.start.month;
      bool yearly = false;
      for (const auto& [name, value] : recur) {
        if (name == "FREQ") {
          yearly = asciiUpper(value) == "YEARLY";
        } else if (name == "BYMONTH") {
          rule.month = std::atoi(value.c_str());
        } else if (name == "BYDAY") {
          // "-1SU", "2SU" or "SU".
          const std::string code = value.size() >= 2 ? value.substr(value.size() - 2) : "";
          const std::string count = value.substr(0, value.size() - code.size());
          rule.weekday = weekdayOfCode(code);
          // An nth of 0 marks a weekday without a count, which needs BYMONTHDAY to settle the day;
          // a written count of 0 is refused below.
          rule.nth = count.empty() ? 0 : std::atoi(count.c_str());
          if (rule.weekday < 0 ||
              (!count.empty() && (rule.nth == 0 || rule.nth < -5 || rule.nth > 5)))
            return false;
        } else if (name == "BYMONTHDAY") {
          for (const std::string& item : listItems(value))
            rule.monthDays.push_back(std::atoi(item.c_str()));
        } else if (name == "UNTIL") {
          const std::optional<CalendarTime> until = parseCalendarTime(value, "");
          if (!until)
            return false;
          // Onsets are wall-clock times under the offset before the change, so the end must be one
          // too: 06:00 UTC with an offsetFrom of -240 becomes 02:00.
          rule.until = until->minute;
          // A UTC end in the wall clock of the time before the change.
          if (until->kind == CalendarTime::Kind::Utc)
            rule.until = utcMinuteAt(utcSecondsOf(until->minute) + part.offsetFrom * 60);
        } else if (name != "WKST" && !(name == "INTERVAL" && value == "1")) {
          // Refuses what onsetIn() cannot work out, such as COUNT or an INTERVAL of 2, since
          // passing over it would give wrong offsets.
          return false;
        }
      }
      // A BYMONTH that atoi() cannot read is 0 and fails here as well.
      if (!yearly || rule.month < 1 || rule.month > 12 ||
          (rule.weekday >= 0 && rule.nth == 0 && rule.monthDays.empty()))
        return false;
      part.rule = rule;
    }
  }
  parts_.push_back(part);
  return true;
}

// The change of one year in wall-clock time, or nothing when the rule has none then. The time of
// day comes from DTSTART; the caller must make sure that part.rule is set.
std::optional<CivilMinute> ZoneOffsets::onsetIn(const Part& part, int year) {
  const YearlyRule& rule = *part.rule;
  int day = 0;
  if (rule.weekday >= 0 && rule.nth != 0) {
    day = nthWeekday(year, rule.month, rule.nth, rule.weekday);
  } else if (rule.weekday >= 0) {
    // Takes the first listed day that falls on the weekday: SU with 8 to 14 is the second Sunday.
    // When none fits, day stays 0 and fails the date check below.
    for (int listed : rule.monthDays)
      if (isValidDate(year, rule.month, listed) &&
          weekdayFromDays(daysFromCivil(year, rule.month, listed)) == rule.weekday) {
        day = listed;
        break;
      }
  } else {
    day = rule.monthDays.empty() ? part.start.day : rule.monthDays.front();
  }
  if (!isValidDate(year, rule.month, day))
    return std::nullopt;
  const CivilMinute onset{year, rule.month, day, part.start.hour, part.start.minute};
  // Both ends count: an onset exactly at the start or at UNTIL still holds.
  if (onset < part.start || (rule.until && *rule.until < onset))
    return std::nullopt;
  return onset;
}

std::optional<CivilMinute> ZoneOffsets::latestOnset(const Part& part, const CivilMinute& wall) {
  std::optional<CivilMinute> latest;
  const auto consider = [&](const std::optional<CivilMinute>& onset) {
    if (onset && *onset <= wall && (!latest || *latest < *onset))
      latest = onset;
  };
  // DTSTART is an onset in its own right, whether or not the rule would give it.
  consider(part.start);
  for (const CivilMinute& date : part.dates)
    consider(date);
  if (part.rule) {
    // This year's onset may still lie ahead of `wall`, as a November change does in July; last
    // year's is then the one in force.
    std::vector<int> years{wall.year, wall.year - 1};
    if (part.rule->until && part.rule->until->year < wall.year - 1)
      years = {part.rule->until->year, part.rule->until->year - 1};
    for (int year : years)
      if (year >= 1)
        consider(onsetIn(part, year));
  }
  return latest;
}

std::optional<int> ZoneOffsets::offsetAt(const CivilMinute& wall) const {
  if (!readable_)
    return std::nullopt;
  std::optional<CivilMinute> latest;
  int offset = 0;
  // Never null after the loop, since a readable zone has at least one part.
  const Part* earliest = nullptr;
  for (const Part& part : parts_) {
    if (!earliest || part.start < earliest->start)
      earliest = &part;
    const std::optional<CivilMinute> onset = latestOnset(part, wall);
    // In July, a March DAYLIGHT onset is later than last November's STANDARD one and wins. When
    // clocks go back from 02:00 to 01:00, 01:30 comes twice; it lies before the 02:00 onset, so it
    // gets the offset before the change. On equal onsets the part first in the file stays.
    if (onset && (!latest || *latest < *onset)) {
      latest = onset;
      offset = part.offsetTo;
    }
  }
  // Before the first onset the zone had the offset that its first part ends.
  return latest ? offset : earliest->offsetFrom;
}
