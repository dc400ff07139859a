#include "model/icalendar_rules.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "model/rule_grammar.h"

namespace {

// Monday first, as calendars list them; each is the bit of its weekday number.
constexpr int kWeekOrder[7] = {1, 2, 3, 4, 5, 6, 0};
const char* const kDayWords[7] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

const RuleFrequency* rowOf(RepeatKind kind) {
  for (const RuleFrequency& row : kRuleFrequencies)
    if (row.kind == kind)
      return &row;
  return nullptr;
}

// A whole positive number of at most six digits; 0 for anything else.
int32_t countOf(const std::string& text) {
  if (text.empty() || text.size() > 6)
    return 0;
  int32_t value = 0;
  for (char c : text) {
    if (!isAsciiDigit(c))
      return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The weekday bits of a BYDAY of plain weekdays, each moved by dayShift; 0
// when an item is not a plain weekday ("1MO", "-1FR").
uint8_t weekdayBits(const std::string& value, int dayShift) {
  uint8_t bits = 0;
  for (const std::string& item : listItems(value)) {
    const int day = weekdayOfCode(item);
    if (day < 0)
      return 0;
    bits = static_cast<uint8_t>(bits | 1u << (((day + dayShift) % 7 + 7) % 7));
  }
  return bits;
}

std::string weekdayListText(uint8_t bits) {
  std::string text;
  for (int day : kWeekOrder)
    if (bits & 1u << day) {
      if (!text.empty())
        text += ',';
      text += kDayWords[day];
    }
  return text;
}

// What an RRULE says that the table's rows can take.
struct Recurrence {
  std::string frequency;
  int32_t interval = 1;
  uint8_t weekdays = 0;
  std::optional<int64_t> untilDay;
};

// The last day of an UNTIL: its date, or the day before when the task's time
// of day comes after the UNTIL's on that date.
std::optional<int64_t> untilDayOf(const std::string& value, const CivilMinute& start,
                                  const ToLocalMinute& toLocal) {
  const std::optional<CalendarTime> until = parseCalendarTime(value, "");
  if (!until)
    return std::nullopt;
  std::optional<CivilMinute> local = until->minute;
  if (until->kind != CalendarTime::Kind::Date)
    local = toLocal(*until);
  if (!local)
    return std::nullopt;
  int64_t day = daysFromCivil(local->year, local->month, local->day);
  if (until->kind != CalendarTime::Kind::Date &&
      start.hour * 60 + start.minute > local->hour * 60 + local->minute)
    --day;
  return day;
}

std::optional<Recurrence> readRecurrence(const std::string& value, const CivilMinute& start,
                                         int dayShift, const ToLocalMinute& toLocal) {
  std::vector<std::pair<std::string, std::string>> parts;
  if (!readRecurParts(value, parts))
    return std::nullopt;
  Recurrence recurrence;
  for (const auto& [name, text] : parts) {
    if (name == "FREQ") {
      recurrence.frequency = asciiUpper(text);
    } else if (name == "INTERVAL") {
      recurrence.interval = countOf(text);
      if (recurrence.interval == 0)
        return std::nullopt;
    } else if (name == "BYDAY") {
      recurrence.weekdays = weekdayBits(text, dayShift);
      if (recurrence.weekdays == 0)
        return std::nullopt;
    } else if (name == "UNTIL") {
      recurrence.untilDay = untilDayOf(text, start, toLocal);
      if (!recurrence.untilDay)
        return std::nullopt;
    } else if (name == "BYMONTHDAY") {
      // The task's own day says no more than the rule without it.
      if (countOf(text) != start.day)
        return std::nullopt;
    } else if (name == "BYMONTH") {
      if (countOf(text) != start.month)
        return std::nullopt;
    } else if (name != "WKST") {
      return std::nullopt;
    }
  }
  const std::string& frequency = recurrence.frequency;
  if (frequency.empty())
    return std::nullopt;
  const bool monthly = frequency == "MONTHLY" || frequency == "YEARLY";
  for (const auto& part : parts)
    if ((part.first == "BYMONTHDAY" && !monthly) ||
        (part.first == "BYMONTH" && frequency != "YEARLY"))
      return std::nullopt;
  if (recurrence.weekdays != 0) {
    const uint8_t startDay = static_cast<uint8_t>(
        1u << weekdayFromDays(daysFromCivil(start.year, start.month, start.day)));
    // Only the start's own weekday: the weekly rule, also every N weeks.
    if (frequency == "WEEKLY" && recurrence.weekdays == startDay)
      recurrence.weekdays = 0;
    // Every day of a list is every week's days of it.
    else if (frequency == "DAILY" && recurrence.interval == 1)
      recurrence.frequency = "WEEKLY";
    else if (frequency != "WEEKLY" || recurrence.interval != 1)
      return std::nullopt;
  }
  return recurrence;
}

// "YYYY-MM-DD", as the grammar writes an end date.
std::string dashedDate(int64_t day) {
  const std::string compact = dateText(day);
  return compact.substr(0, 4) + "-" + compact.substr(4, 2) + "-" + compact.substr(6, 2);
}

std::string ruleWords(const Recurrence& recurrence) {
  const bool byWeekdays = recurrence.weekdays != 0;
  for (const RuleFrequency& row : kRuleFrequencies) {
    if (recurrence.frequency != row.frequency || row.byWeekdays != byWeekdays)
      continue;
    if (byWeekdays) {
      if (row.word && recurrence.weekdays == kMondayToFriday)
        return row.word;
      if (!row.word)
        return weekdayListText(recurrence.weekdays);
      continue;
    }
    if (row.word && recurrence.interval == 1)
      return row.word;
    if (const EveryUnit* unit = everyUnitOf(row.kind))
      return recurrence.interval == 1
                 ? std::string("every ") + unit->one
                 : "every " + std::to_string(recurrence.interval) + " " + unit->many;
  }
  return "";
}

}  // namespace

std::optional<std::string> rruleOf(const RepeatRule& rule) {
  const RuleFrequency* row = rowOf(rule.kind);
  if (!row)
    return std::nullopt;
  std::string value = std::string("FREQ=") + row->frequency;
  if (rule.count != 1)
    value += ";INTERVAL=" + std::to_string(rule.count);
  if (row->byWeekdays) {
    std::string days;
    for (int day : kWeekOrder)
      if (rule.weekdays & 1u << day)
        days += std::string(days.empty() ? "" : ",") + weekdayCode(day);
    value += ";BYDAY=" + days;
  }
  if (rule.untilDay)
    value += ";UNTIL=" + dateText(*rule.untilDay) + "T235959";
  return value;
}

std::optional<std::string> ruleTextOfRrule(const std::string& value, const CivilMinute& start,
                                           int dayShift, const ToLocalMinute& toLocal) {
  const std::optional<Recurrence> recurrence = readRecurrence(value, start, dayShift, toLocal);
  if (!recurrence)
    return std::nullopt;
  std::string text = ruleWords(*recurrence);
  if (text.empty())
    return std::nullopt;
  if (recurrence->untilDay)
    text += " until " + dashedDate(*recurrence->untilDay);
  // The grammar has the last word: a count past the unit's highest is no rule.
  if (!parseRepeatRule(text))
    return std::nullopt;
  return text;
}
