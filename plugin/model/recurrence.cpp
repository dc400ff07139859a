#include "model/recurrence.h"

#include <vector>

#include "model/local_time.h"

const char* const kRuleForms =
    "daily, weekdays, weekly, monthly, yearly, hourly, every N minutes, hours, days, weeks, "
    "months or years (every minute to every year for N = 1), a list of weekdays such as "
    "mon,wed,fri, each of them optionally followed by until YYYY-MM-DD";

namespace {

struct RuleWord {
  RepeatKind kind;
  const char* word;
};

// The rules of one word.
const RuleWord ruleWords[] = {
    {RepeatKind::None, "none"},         {RepeatKind::Daily, "daily"},
    {RepeatKind::Weekdays, "weekdays"}, {RepeatKind::Weekly, "weekly"},
    {RepeatKind::Monthly, "monthly"},   {RepeatKind::Yearly, "yearly"},
    {RepeatKind::Hourly, "hourly"},
};

struct EveryUnit {
  RepeatKind kind;
  const char* one;
  const char* many;
  int32_t maxCount;
};

const EveryUnit everyUnits[] = {
    {RepeatKind::EveryMinutes, "minute", "minutes", kMaxEveryCount},
    {RepeatKind::EveryHours, "hour", "hours", kMaxEveryCount},
    {RepeatKind::EveryDays, "day", "days", kMaxEveryCount},
    {RepeatKind::EveryWeeks, "week", "weeks", kMaxEveryCount},
    {RepeatKind::EveryMonths, "month", "months", kMaxEveryCount},
    {RepeatKind::EveryYears, "year", "years", kMaxEveryYears},
};

// Indexed by weekdayFromDays(): 0 = Sunday.
const char* const weekdayWords[7] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

const std::string kUnknownRule = std::string(". The rules are none, ") + kRuleForms + ".";

// Month lengths repeat every 400 years: a search that long finds every
// date that comes back at all, 29 February at the longest steps too.
constexpr int kYearSearch = 400;
constexpr int kMonthSearch = kYearSearch * 12;

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && isBlank(text[pos]))
      ++pos;
    const size_t start = pos;
    while (pos < text.size() && !isBlank(text[pos]))
      ++pos;
    if (pos > start)
      words.push_back(text.substr(start, pos - start));
  }
  return words;
}

bool allDigits(const std::string& word, size_t from, size_t count) {
  if (from + count > word.size())
    return false;
  for (size_t i = from; i < from + count; ++i)
    if (word[i] < '0' || word[i] > '9')
      return false;
  return true;
}

int32_t digitsValue(const std::string& word, size_t from, size_t count) {
  int32_t value = 0;
  for (size_t i = from; i < from + count; ++i)
    value = value * 10 + (word[i] - '0');
  return value;
}

// "YYYY-MM-DD" of a date that exists, as a day number.
std::optional<int64_t> readDate(const std::string& word) {
  if (word.size() != 10 || !allDigits(word, 0, 4) || word[4] != '-' || !allDigits(word, 5, 2) ||
      word[7] != '-' || !allDigits(word, 8, 2))
    return std::nullopt;
  const int32_t year = digitsValue(word, 0, 4);
  const int32_t month = digitsValue(word, 5, 2);
  const int32_t day = digitsValue(word, 8, 2);
  if (!isValidDate(year, month, day))
    return std::nullopt;
  return daysFromCivil(year, month, day);
}

int weekdayOfWord(const std::string& word) {
  for (int day = 0; day < 7; ++day)
    if (word == weekdayWords[day])
      return day;
  return -1;
}

// "mon,wed,fri": the bits of the days, 0 when the list is not one.
uint8_t readWeekdayList(const std::string& word) {
  uint8_t days = 0;
  size_t start = 0;
  while (true) {
    const size_t comma = word.find(',', start);
    const size_t end = comma == std::string::npos ? word.size() : comma;
    const int day = weekdayOfWord(word.substr(start, end - start));
    if (day < 0 || (days & (1u << day)))
      return 0;
    days = static_cast<uint8_t>(days | (1u << day));
    if (comma == std::string::npos)
      return days;
    start = comma + 1;
  }
}

bool looksLikeWeekdayList(const std::string& word) {
  return word.find(',') != std::string::npos || weekdayOfWord(word) >= 0;
}

struct RuleRead {
  std::optional<RepeatRule> rule;
  std::string problem;
};

RuleRead failed(const std::string& problem) {
  return {std::nullopt, problem};
}

// "every UNIT" or "every N UNITs".
RuleRead readEvery(const std::vector<std::string>& words) {
  const std::string unitHint = ": write every N minutes, hours, days, weeks, months or years.";
  if (words.size() == 2) {
    for (const EveryUnit& unit : everyUnits)
      if (words[1] == unit.one)
        return {makeRule(unit.kind), ""};
    return failed(unitHint);
  }
  if (words.size() != 3)
    return failed(unitHint);
  const std::string& number = words[1];
  const EveryUnit* unit = nullptr;
  for (const EveryUnit& candidate : everyUnits)
    if (words[2] == candidate.many)
      unit = &candidate;
  if (!unit)
    return failed(unitHint);
  const std::string range = ": N must be a whole number from 1 to " +
                            std::to_string(unit->maxCount) + " for " + unit->many + ".";
  if (number.empty() || number.size() > 3 || !allDigits(number, 0, number.size()) ||
      number[0] == '0')
    return failed(range);
  const int32_t count = digitsValue(number, 0, number.size());
  if (count > unit->maxCount)
    return failed(range);
  return {makeRule(unit->kind, count), ""};
}

RuleRead readRule(const std::string& text) {
  if (text.empty() || isBlank(text.front()) || isBlank(text.back()))
    return failed(kUnknownRule);
  std::vector<std::string> words = wordsOf(text);
  std::optional<int64_t> untilDay;
  if (words.size() >= 2 && words[words.size() - 2] == "until") {
    untilDay = readDate(words.back());
    if (!untilDay)
      return failed(": the date after until must be written YYYY-MM-DD and exist.");
    words.resize(words.size() - 2);
    if (words.empty())
      return failed(": until must follow a rule.");
  }
  RuleRead read;
  if (words[0] == "every") {
    read = readEvery(words);
  } else if (words.size() == 1) {
    for (const RuleWord& entry : ruleWords)
      if (words[0] == entry.word)
        read.rule =
            entry.kind == RepeatKind::Weekdays ? RepeatRule::Weekdays : makeRule(entry.kind);
    if (!read.rule && looksLikeWeekdayList(words[0])) {
      if (const uint8_t days = readWeekdayList(words[0]))
        read.rule = makeRule(RepeatKind::WeekdayList, 1, days);
      else
        return failed(
            ": a list of weekdays names mon, tue, wed, thu, fri, sat or sun, each once, "
            "separated by commas without blanks.");
    }
    if (!read.rule)
      return failed(kUnknownRule);
  } else {
    return failed(kUnknownRule);
  }
  if (!read.rule)
    return read;
  if (untilDay) {
    if (read.rule->kind == RepeatKind::None)
      return failed(": none takes no end date.");
    read.rule->untilDay = untilDay;
  }
  return read;
}

bool isElapsed(RepeatKind kind) {
  return kind == RepeatKind::Hourly || kind == RepeatKind::EveryHours ||
         kind == RepeatKind::EveryMinutes;
}

int64_t floorMod(int64_t a, int64_t b) {
  const int64_t r = a % b;
  return r < 0 ? r + b : r;
}

// The first day number from `first` on that lies a whole number of steps
// after the anchor.
int64_t nextStepDay(int64_t first, int64_t anchor, int64_t step) {
  return first + floorMod(anchor - first, step);
}

std::optional<int64_t> nextListedDay(int64_t first, uint8_t days) {
  for (int64_t day = first; day < first + 7; ++day)
    if (days & (1u << weekdayFromDays(day)))
      return day;
  return std::nullopt;
}

// The first day number, from `first` on, that has the task's day of the
// month in a month a whole number of steps after the task's.
std::optional<int64_t> nextMonthWithDay(int64_t first, const CivilMinute& task, int64_t step) {
  const CivilMinute start = civilFromDays(first, 0, 0);
  const int64_t startMonth = int64_t{start.year} * 12 + (start.month - 1);
  const int64_t taskMonth = int64_t{task.year} * 12 + (task.month - 1);
  int64_t month = startMonth + floorMod(taskMonth - startMonth, step);
  for (int i = 0; i < kMonthSearch; ++i, month += step) {
    const int64_t year = month / 12;
    if (year > 9999)
      return std::nullopt;
    if (task.day <= daysInMonth(year, month % 12 + 1)) {
      const int64_t candidate = daysFromCivil(year, month % 12 + 1, task.day);
      if (candidate >= first)
        return candidate;
    }
  }
  return std::nullopt;
}

// The first day number, from `first` on, that has the task's day and month
// in a year a whole number of steps after the task's.
std::optional<int64_t> nextYearWithDate(int64_t first, const CivilMinute& task, int64_t step) {
  const int64_t startYear = civilFromDays(first, 0, 0).year;
  int64_t year = startYear + floorMod(task.year - startYear, step);
  for (int i = 0; i < kYearSearch && year <= 9999; ++i, year += step) {
    if (task.day <= daysInMonth(year, task.month)) {
      const int64_t candidate = daysFromCivil(year, task.month, task.day);
      if (candidate >= first)
        return candidate;
    }
  }
  return std::nullopt;
}

std::optional<CivilMinute> nextOnCalendar(const RepeatRule& rule, const CivilMinute& task,
                                          const CivilMinute& bound) {
  // The first day whose minute at the task's time lies after the bound.
  int64_t first = daysFromCivil(bound.year, bound.month, bound.day);
  if (task.hour * 60 + task.minute <= bound.hour * 60 + bound.minute)
    ++first;
  const int64_t anchor = daysFromCivil(task.year, task.month, task.day);
  const int64_t count = rule.count;

  std::optional<int64_t> day;
  switch (rule.kind) {
    case RepeatKind::Daily:
    case RepeatKind::EveryDays:
      day = nextStepDay(first, anchor, count);
      break;
    case RepeatKind::Weekly:
    case RepeatKind::EveryWeeks:
      day = nextStepDay(first, anchor, 7 * count);
      break;
    case RepeatKind::Weekdays:
    case RepeatKind::WeekdayList:
      day = nextListedDay(first, rule.weekdays);
      break;
    case RepeatKind::Monthly:
    case RepeatKind::EveryMonths:
      day = nextMonthWithDay(first, task, count);
      break;
    case RepeatKind::Yearly:
    case RepeatKind::EveryYears:
      day = nextYearWithDate(first, task, count);
      break;
    default:
      break;
  }
  if (!day)
    return std::nullopt;
  return civilFromDays(*day, task.hour, task.minute);
}

// The bound on the runtime's clock: its second, and whether the clock shows
// the bound at all (not when daylight saving skips it). The minute check asks
// with one bound for every task, and the runtime's conversion is the costly
// part: the last reading is kept.
struct BoundReading {
  CivilMinute minute{};
  std::optional<int64_t> seconds;
  bool shown = false;
};

const BoundReading& readBound(const CivilMinute& bound) {
  static BoundReading last;
  static bool read = false;
  if (!read || last.minute != bound) {
    last.minute = bound;
    last.seconds = localSeconds(LocalNow{bound});
    last.shown = last.seconds && localMinuteAt(*last.seconds) == bound;
    read = true;
  }
  return last;
}

// Elapsed time, in seconds, from the task's minute to the bound, and the wall
// clock that shows it. Outside the runtime's range both fall back to the wall
// clock's own minutes.
class Timeline {
 public:
  Timeline(const CivilMinute& task, const BoundReading& bound) {
    const std::optional<int64_t> anchor = localSeconds(LocalNow{task});
    exact_ = anchor && bound.seconds;
    anchor_ = exact_ ? *anchor : wallMinuteNumber(task) * 60;
    bound_ = exact_ ? *bound.seconds : wallMinuteNumber(bound.minute) * 60;
  }
  int64_t anchor() const { return anchor_; }
  int64_t bound() const { return bound_; }
  std::optional<CivilMinute> wallAt(int64_t seconds) const {
    if (exact_)
      return localMinuteAt(seconds);
    return addWallMinutes(CivilMinute{1970, 1, 1, 0, 0}, seconds / 60);
  }

 private:
  bool exact_ = false;
  int64_t anchor_ = 0;
  int64_t bound_ = 0;
};

std::optional<CivilMinute> nextElapsed(const RepeatRule& rule, const CivilMinute& task,
                                       const CivilMinute& bound) {
  const int64_t step = (rule.kind == RepeatKind::EveryMinutes ? 60 : 3600) * int64_t{rule.count};
  const BoundReading& reading = readBound(bound);
  const Timeline line(task, reading);
  const int64_t anchor = line.anchor();
  int64_t steps = line.bound() >= anchor ? (line.bound() - anchor) / step + 1 : 1;
  // The wall clock stands still for an hour when daylight saving ends, and a
  // bound that it skips may be read an hour late: the result is the first
  // occurrence that the wall clock shows after the bound.
  const int64_t adjustments = 3600 / step + 2;
  std::optional<CivilMinute> next = line.wallAt(anchor + steps * step);
  for (int64_t i = 0; i < adjustments && next && *next <= bound; ++i)
    next = line.wallAt(anchor + ++steps * step);
  for (int64_t i = 0; i < adjustments && next && steps > 1 && !reading.shown; ++i) {
    const std::optional<CivilMinute> earlier = line.wallAt(anchor + (steps - 1) * step);
    if (!earlier || *earlier <= bound)
      break;
    next = earlier;
    --steps;
  }
  if (next && *next <= bound)
    return std::nullopt;
  return next;
}

}  // namespace

bool operator==(const RepeatRule& a, const RepeatRule& b) {
  return a.kind == b.kind && a.count == b.count && a.weekdays == b.weekdays &&
         a.untilDay == b.untilDay;
}

std::optional<RepeatRule> parseRepeatRule(const std::string& text) {
  return readRule(text).rule;
}

bool startsRule(const std::string& word) {
  return word == "every" || looksLikeWeekdayList(word) || parseRepeatRule(word).has_value();
}

std::string ruleProblem(const std::string& text) {
  return readRule(text).problem;
}

const char* repeatRuleName(const RepeatRule& rule) {
  if (!rule.untilDay)
    for (const RuleWord& entry : ruleWords)
      if (entry.kind == rule.kind)
        return entry.word;
  return "none";
}

std::string singleSpaced(const std::string& text) {
  std::string spaced;
  for (const std::string& word : wordsOf(text))
    spaced += (spaced.empty() ? "" : " ") + word;
  return spaced;
}

std::optional<CivilMinute> nextOccurrence(const RepeatRule& rule, const CivilMinute& task,
                                          const CivilMinute& after) {
  if (rule.kind == RepeatKind::None || !isValidMinute(task) || !isValidMinute(after))
    return std::nullopt;
  const CivilMinute& bound = after > task ? after : task;
  const std::optional<CivilMinute> next =
      isElapsed(rule.kind) ? nextElapsed(rule, task, bound) : nextOnCalendar(rule, task, bound);
  if (!next || !isValidMinute(*next))
    return std::nullopt;
  if (rule.untilDay && daysFromCivil(next->year, next->month, next->day) > *rule.untilDay)
    return std::nullopt;
  return next;
}

RepeatRule taskRule(const Task& task) {
  // Most tasks have no rule, and the minute check asks every task.
  if (task.repeat()[0] == '\0')
    return RepeatRule::None;
  return parseRepeatRule(task.repeat()).value_or(RepeatRule::None);
}
