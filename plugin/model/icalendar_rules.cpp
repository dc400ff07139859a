#include "model/icalendar_rules.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/local_time.h"
#include "model/occurrence.h"
#include "model/rule_grammar.h"

namespace {

// Monday first, as calendars list them; each is the bit of its weekday number.
constexpr int kWeekOrder[7] = {1, 2, 3, 4, 5, 6, 0};
const char* const kDayWords[7] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
constexpr int kMinutesPerDay = 24 * 60;
// The grammar's words of a weekday of the month, by its week (1 to 4, -1).
struct WeekWord {
  int week;
  const char* word;
};
constexpr WeekWord kWeekWords[] = {
    {1, "first"}, {2, "second"}, {3, "third"}, {4, "fourth"}, {-1, "last"},
};

const char* weekWord(int week) {
  for (const WeekWord& row : kWeekWords)
    if (row.week == week)
      return row.word;
  return "";
}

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

// A number of at most two digits, with a sign if `signAllowed`; nothing for
// anything else.
std::optional<int> smallNumberOf(const std::string& text, bool signAllowed) {
  size_t digits = 0;
  if (signAllowed && !text.empty() && (text[0] == '-' || text[0] == '+'))
    digits = 1;
  if (text.size() <= digits || text.size() > digits + 2)
    return std::nullopt;
  int value = 0;
  for (size_t i = digits; i < text.size(); ++i) {
    if (!isAsciiDigit(text[i]))
      return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return text[0] == '-' ? -value : value;
}

// The numbers of a BYHOUR or BYMINUTE from 0 to `highest`, sorted, each
// once; nothing when an item is no such number.
std::optional<std::vector<int>> clockNumbers(const std::string& value, int highest) {
  std::vector<int> numbers;
  for (const std::string& item : listItems(value)) {
    const std::optional<int> number = smallNumberOf(item, false);
    if (!number || *number > highest)
      return std::nullopt;
    numbers.push_back(*number);
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  if (numbers.empty())
    return std::nullopt;
  return numbers;
}

std::string numberList(const std::vector<int>& numbers) {
  std::string text;
  for (int number : numbers)
    text += (text.empty() ? "" : ",") + std::to_string(number);
  return text;
}

std::string weekdayCodes(uint8_t bits) {
  std::string days;
  for (int day : kWeekOrder)
    if (bits & 1u << day)
      days += std::string(days.empty() ? "" : ",") + weekdayCode(day);
  return days;
}

// The minutes of the day on which a rule falls: its "at" times, or those
// that its window gives on each of its days, in order; none for the others.
std::vector<int> timesOfDay(const RepeatRule& rule) {
  std::vector<int> times(rule.times.begin(), rule.times.begin() + rule.timeCount);
  if (rule.hasWindow()) {
    const int step = (rule.kind == RepeatKind::EveryMinutes ? 1 : 60) * rule.count;
    for (int minute = rule.windowFrom; minute <= rule.windowTo; minute += step)
      times.push_back(minute);
  }
  return times;
}

// ";BYHOUR=...;BYMINUTE=..." for ordered times that are all of their hours
// by all of their minutes; nothing for others.
std::optional<std::string> crossProductParts(const std::vector<int>& times) {
  std::vector<int> hours;
  std::vector<int> minutes;
  for (int time : times) {
    if (hours.empty() || hours.back() != time / 60)
      hours.push_back(time / 60);
    minutes.push_back(time % 60);
  }
  std::sort(minutes.begin(), minutes.end());
  minutes.erase(std::unique(minutes.begin(), minutes.end()), minutes.end());
  // The times are distinct, each of hours x minutes: as many is all of them.
  if (hours.size() * minutes.size() != times.size())
    return std::nullopt;
  return ";BYHOUR=" + numberList(hours) + ";BYMINUTE=" + numberList(minutes);
}

// FREQ and what says the days of the rule.
std::optional<std::string> frequencyParts(const RepeatRule& rule) {
  if (rule.hasWindow())
    return rule.windowDays ? "FREQ=WEEKLY;BYDAY=" + weekdayCodes(rule.windowDays)
                           : std::string("FREQ=DAILY");
  if (rule.kind == RepeatKind::LastDay)
    return std::string("FREQ=MONTHLY;BYMONTHDAY=-1");
  if (rule.kind == RepeatKind::MonthWeekday)
    return "FREQ=MONTHLY;BYDAY=" + std::to_string(rule.weekOfMonth) +
           weekdayCode(rule.monthWeekday);
  const RuleFrequency* row = rowOf(rule.kind);
  if (!row)
    return std::nullopt;
  std::string value = std::string("FREQ=") + row->frequency;
  if (rule.count != 1)
    value += ";INTERVAL=" + std::to_string(rule.count);
  if (row->byWeekdays)
    value += ";BYDAY=" + weekdayCodes(rule.weekdays);
  return value;
}

// Whether the count's last occurrence, counted from `start`, comes on or
// before the rule's end date.
bool countEndsFirst(const RepeatRule& rule, const CivilMinute& start) {
  RepeatRule open = rule;
  open.untilDay.reset();
  std::optional<CivilMinute> last = start;
  const int64_t step = elapsedStepSeconds(rule);
  const std::optional<int64_t> startSeconds =
      step ? localSeconds(LocalNow{start}) : std::optional<int64_t>();
  if (startSeconds) {
    last = localMinuteAt(*startSeconds + step * (rule.remaining - 1));
  } else {
    for (int32_t i = 1; i < rule.remaining; ++i) {
      const std::optional<CivilMinute> next = nextOccurrence(open, *last, *last);
      if (!next || daysFromCivil(next->year, next->month, next->day) > *rule.untilDay)
        return false;
      last = next;
    }
  }
  return last && daysFromCivil(last->year, last->month, last->day) <= *rule.untilDay;
}

// What an RRULE says that the rules can take.
struct Recurrence {
  std::string frequency;
  int32_t interval = 1;
  uint8_t weekdays = 0;
  std::optional<int64_t> untilDay;
  int32_t count = 0;
  bool lastDay = false;
  // A weekday of the month (BYDAY=1MO, or MO with BYSETPOS=1): its week,
  // 0 for none, and its weekday.
  int week = 0;
  int monthWeekday = 0;
  std::optional<int> setPosition;
  std::optional<std::vector<int>> hours;
  std::optional<std::vector<int>> minutes;
  // The local times of a day, in order: none when the start's is the only one.
  std::vector<int> times;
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

// The week of a BYDAY of one item with a week ("1MO", "-1FR", "+2TU") into
// the recurrence; false for anything else, also a week past the fourth.
bool readMonthWeekday(const std::string& value, Recurrence& recurrence) {
  const std::vector<std::string> items = listItems(value);
  if (items.size() != 1 || items[0].size() < 3)
    return false;
  const std::string& item = items[0];
  const std::optional<int> week = smallNumberOf(item.substr(0, item.size() - 2), true);
  const int day = weekdayOfCode(item.substr(item.size() - 2));
  if (!week || day < 0 || *week == 0 || *week < -1 || *week > 4)
    return false;
  recurrence.week = *week;
  recurrence.monthWeekday = day;
  return true;
}

bool isOrdinalItem(const std::string& value) {
  return !value.empty() && (value[0] == '-' || value[0] == '+' || isAsciiDigit(value[0]));
}

// The local times of the BYHOUR and BYMINUTE into the recurrence: each
// time of the event's zone moved as local time moved the start; false when
// one would move to another day than the start did (by `dayShift`), or for
// more than the rule's highest number of times.
bool readTimes(Recurrence& recurrence, const CivilMinute& start, const CivilMinute& eventStart,
               int dayShift) {
  if (!recurrence.hours && !recurrence.minutes)
    return true;
  const std::vector<int> hours = recurrence.hours.value_or(std::vector<int>{eventStart.hour});
  const std::vector<int> minutes = recurrence.minutes.value_or(std::vector<int>{eventStart.minute});
  if (hours.size() * minutes.size() > static_cast<size_t>(kMaxRuleTimes))
    return false;
  const int64_t minuteShift = wallMinuteNumber(start) - wallMinuteNumber(eventStart);
  std::vector<int> times;
  for (int hour : hours)
    for (int minute : minutes) {
      const int64_t local = hour * 60 + minute + minuteShift;
      const int64_t day = (local >= 0 ? local : local - (kMinutesPerDay - 1)) / kMinutesPerDay;
      if (day != dayShift)
        return false;
      times.push_back(static_cast<int>(local - day * kMinutesPerDay));
    }
  std::sort(times.begin(), times.end());
  if (times.size() == 1 && times[0] == start.hour * 60 + start.minute)
    times.clear();
  recurrence.times = times;
  return true;
}

std::optional<Recurrence> readRecurrence(const std::string& value, const CivilMinute& start,
                                         const CivilMinute& eventStart,
                                         const ToLocalMinute& toLocal) {
  std::vector<std::pair<std::string, std::string>> parts;
  if (!readRecurParts(value, parts))
    return std::nullopt;
  const int dayShift =
      static_cast<int>(daysFromCivil(start.year, start.month, start.day) -
                       daysFromCivil(eventStart.year, eventStart.month, eventStart.day));
  Recurrence recurrence;
  for (const auto& [name, text] : parts) {
    if (name == "FREQ") {
      recurrence.frequency = asciiUpper(text);
    } else if (name == "INTERVAL") {
      recurrence.interval = countOf(text);
      if (recurrence.interval == 0)
        return std::nullopt;
    } else if (name == "BYDAY" && isOrdinalItem(text)) {
      if (!readMonthWeekday(text, recurrence))
        return std::nullopt;
    } else if (name == "BYDAY") {
      recurrence.weekdays = weekdayBits(text, dayShift);
      if (recurrence.weekdays == 0)
        return std::nullopt;
    } else if (name == "BYSETPOS") {
      recurrence.setPosition = smallNumberOf(text, true);
      if (!recurrence.setPosition)
        return std::nullopt;
    } else if (name == "UNTIL") {
      recurrence.untilDay = untilDayOf(text, start, toLocal);
      if (!recurrence.untilDay)
        return std::nullopt;
    } else if (name == "COUNT") {
      recurrence.count = countOf(text);
      if (recurrence.count == 0)
        return std::nullopt;
    } else if (name == "BYMONTHDAY" && text == "-1") {
      recurrence.lastDay = true;
    } else if (name == "BYMONTHDAY") {
      // The task's own day says no more than the rule without it.
      if (countOf(text) != start.day)
        return std::nullopt;
    } else if (name == "BYMONTH") {
      if (countOf(text) != start.month)
        return std::nullopt;
    } else if (name == "BYHOUR") {
      recurrence.hours = clockNumbers(text, 23);
      if (!recurrence.hours)
        return std::nullopt;
    } else if (name == "BYMINUTE") {
      recurrence.minutes = clockNumbers(text, 59);
      if (!recurrence.minutes)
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
  // A weekday of the month: one weekday and its position in the month.
  if (recurrence.setPosition) {
    const uint8_t days = recurrence.weekdays;
    if (recurrence.week != 0 || days == 0 || (days & (days - 1)) != 0)
      return std::nullopt;
    const int position = *recurrence.setPosition;
    if (position == 0 || position < -1 || position > 4)
      return std::nullopt;
    recurrence.week = position;
    while (!(days & 1u << recurrence.monthWeekday))
      ++recurrence.monthWeekday;
    recurrence.weekdays = 0;
  }
  // A day of the month alone: a BYMONTHDAY beside a weekday of the month
  // would leave only the days that are both.
  const bool ofTheMonth = recurrence.lastDay || recurrence.week != 0;
  const bool monthDayGiven = std::any_of(
      parts.begin(), parts.end(), [](const auto& part) { return part.first == "BYMONTHDAY"; });
  if (ofTheMonth &&
      (frequency != "MONTHLY" || recurrence.interval != 1 || recurrence.weekdays != 0 ||
       (recurrence.week != 0 && monthDayGiven) || dayShift != 0))
    return std::nullopt;
  if ((recurrence.hours || recurrence.minutes) &&
      (frequency == "HOURLY" || frequency == "MINUTELY"))
    return std::nullopt;
  if (!readTimes(recurrence, start, eventStart, dayShift))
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
  if (recurrence.lastDay)
    return "last day";
  if (recurrence.week != 0)
    return std::string(weekWord(recurrence.week)) + " " + kDayWords[recurrence.monthWeekday];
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

int64_t elapsedStepSeconds(const RepeatRule& rule) {
  if (rule.hasWindow())
    return 0;
  switch (rule.kind) {
    case RepeatKind::Hourly:
    case RepeatKind::EveryHours:
      return 3600 * int64_t{rule.count};
    case RepeatKind::EveryMinutes:
      return 60 * int64_t{rule.count};
    default:
      return 0;
  }
}

std::optional<std::string> rruleOf(const RepeatRule& rule, const CivilMinute& start) {
  std::optional<std::string> value = frequencyParts(rule);
  if (!value)
    return std::nullopt;
  const std::vector<int> times = timesOfDay(rule);
  if (!times.empty()) {
    const std::optional<std::string> timeParts = crossProductParts(times);
    if (!timeParts)
      return std::nullopt;
    *value += *timeParts;
  }
  if (rule.remaining > 0 && (!rule.untilDay || countEndsFirst(rule, start)))
    *value += ";COUNT=" + std::to_string(rule.remaining);
  else if (rule.untilDay)
    *value += ";UNTIL=" + dateText(*rule.untilDay) + "T235959";
  return value;
}

std::optional<std::string> ruleTextOfRrule(const std::string& value, const CivilMinute& start,
                                           const CivilMinute& eventStart,
                                           const ToLocalMinute& toLocal) {
  const std::optional<Recurrence> recurrence = readRecurrence(value, start, eventStart, toLocal);
  if (!recurrence)
    return std::nullopt;
  std::string text = ruleWords(*recurrence);
  if (text.empty())
    return std::nullopt;
  for (size_t i = 0; i < recurrence->times.size(); ++i)
    text += (i == 0 ? " at " : ",") + clockTextOfMinutes(recurrence->times[i]);
  if (recurrence->count)
    text += " " + std::to_string(recurrence->count) + (recurrence->count == 1 ? " time" : " times");
  if (recurrence->untilDay)
    text += " until " + dashedDate(*recurrence->untilDay);
  // The grammar has the last word: a count past the highest is no rule.
  if (!parseRepeatRule(text))
    return std::nullopt;
  return text;
}
