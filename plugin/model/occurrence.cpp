#include "model/occurrence.h"

#include <algorithm>

#include "model/local_time.h"

namespace {

// Month lengths repeat every 400 years: a search that long finds every
// date that comes back at all, 29 February at the longest steps too.
constexpr int kYearSearch = 400;
constexpr int kMonthSearch = kYearSearch * 12;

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

// The day number of the month's last day.
int64_t lastDayOfMonth(int64_t year, int64_t month) {
  return daysFromCivil(year, month, daysInMonth(year, month));
}

// The week-th given weekday of the month (week -1: its last).
int64_t monthWeekdayIn(int64_t year, int64_t month, int week, int weekday) {
  if (week < 0) {
    const int64_t last = lastDayOfMonth(year, month);
    return last - floorMod(weekdayFromDays(last) - weekday, 7);
  }
  const int64_t firstDay = daysFromCivil(year, month, 1);
  return firstDay + floorMod(weekday - weekdayFromDays(firstDay), 7) + 7 * (week - 1);
}

// The first day number from `first` on that is the last of its month, or
// the rule's weekday of its month: in the month of `first` or the next, as
// every month has both.
int64_t nextMonthDay(int64_t first, const RepeatRule& rule) {
  const CivilMinute start = civilFromDays(first, 0, 0);
  int64_t year = start.year;
  int64_t month = start.month;
  while (true) {
    const int64_t day = rule.kind == RepeatKind::LastDay
                            ? lastDayOfMonth(year, month)
                            : monthWeekdayIn(year, month, rule.weekOfMonth, rule.monthWeekday);
    if (day >= first)
      return day;
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
}

// The first day number from `first` on on which the rule falls.
std::optional<int64_t> nextRuleDay(const RepeatRule& rule, const CivilMinute& task, int64_t first) {
  const int64_t anchor = daysFromCivil(task.year, task.month, task.day);
  const int64_t count = rule.count;
  switch (rule.kind) {
    case RepeatKind::Daily:
    case RepeatKind::EveryDays:
      return nextStepDay(first, anchor, count);
    case RepeatKind::Weekly:
    case RepeatKind::EveryWeeks:
      return nextStepDay(first, anchor, 7 * count);
    case RepeatKind::Weekdays:
    case RepeatKind::WeekdayList:
      return nextListedDay(first, rule.weekdays);
    case RepeatKind::Monthly:
    case RepeatKind::EveryMonths:
      return nextMonthWithDay(first, task, count);
    case RepeatKind::Yearly:
    case RepeatKind::EveryYears:
      return nextYearWithDate(first, task, count);
    case RepeatKind::LastDay:
    case RepeatKind::MonthWeekday:
      return nextMonthDay(first, rule);
    default:
      return std::nullopt;
  }
}

std::optional<CivilMinute> nextOnCalendar(const RepeatRule& rule, const CivilMinute& task,
                                          const CivilMinute& bound) {
  const int64_t boundDay = daysFromCivil(bound.year, bound.month, bound.day);
  const int boundTime = bound.hour * 60 + bound.minute;
  if (!rule.hasTimes()) {
    // The first day whose minute at the task's time lies after the bound.
    const int64_t first = boundDay + (task.hour * 60 + task.minute <= boundTime ? 1 : 0);
    const std::optional<int64_t> day = nextRuleDay(rule, task, first);
    if (!day)
      return std::nullopt;
    return civilFromDays(*day, task.hour, task.minute);
  }
  // A later time of the bound's day, if the rule has that day; else the
  // first time of the next day that it has.
  const int16_t* const times = rule.times.data();
  const int16_t* const later = std::upper_bound(times, times + rule.timeCount, boundTime);
  std::optional<int64_t> day = nextRuleDay(rule, task, boundDay);
  if (day && *day == boundDay) {
    if (later != times + rule.timeCount)
      return civilFromDays(boundDay, *later / 60, *later % 60);
    day = nextRuleDay(rule, task, boundDay + 1);
  }
  if (!day)
    return std::nullopt;
  return civilFromDays(*day, times[0] / 60, times[0] % 60);
}

// Elapsed time, in seconds, from the task's minute to the bound, and the wall
// clock that shows it. Outside the runtime's range both fall back to the wall
// clock's own minutes.
class Timeline {
 public:
  Timeline(const CivilMinute& task, const CivilMinute& bound,
           const OccurrenceBound::Reading& reading) {
    const std::optional<int64_t> anchor = localSeconds(LocalNow{task});
    exact_ = anchor && reading.seconds;
    anchor_ = exact_ ? *anchor : wallMinuteNumber(task) * 60;
    bound_ = exact_ ? *reading.seconds : wallMinuteNumber(bound) * 60;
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
                                       OccurrenceBound& after) {
  const int64_t step = (rule.kind == RepeatKind::EveryMinutes ? 60 : 3600) * int64_t{rule.count};
  const CivilMinute& bound = after.minute();
  const OccurrenceBound::Reading& reading = after.reading();
  const Timeline line(task, bound, reading);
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

// Inside the daily window: each listed day's first occurrence is at the
// window's start, then every step of elapsed time up to its end. The result
// depends on the bound alone, so that the tasks of one rule that a check
// moves on share it.
std::optional<CivilMinute> nextInWindow(const RepeatRule& rule, OccurrenceBound& after) {
  const CivilMinute& bound = after.minute();
  const uint8_t days = rule.windowDays ? rule.windowDays : 0x7F;
  int64_t day = daysFromCivil(bound.year, bound.month, bound.day);
  for (int i = 0; i < 8; ++i, ++day) {
    if (!(days & (1u << weekdayFromDays(day))))
      continue;
    const CivilMinute start = civilFromDays(day, rule.windowFrom / 60, rule.windowFrom % 60);
    const CivilMinute end = civilFromDays(day, rule.windowTo / 60, rule.windowTo % 60);
    if (!isValidMinute(start))
      return std::nullopt;
    if (start > bound)
      return start;
    if (end <= bound)
      continue;
    const std::optional<CivilMinute> next = nextElapsed(rule, start, after);
    if (next && next->year == end.year && next->month == end.month && next->day == end.day &&
        *next <= end)
      return next;
  }
  return std::nullopt;
}

bool isNewerShape(const RepeatRule& rule) {
  return rule.hasTimes() || rule.hasWindow() || rule.kind == RepeatKind::LastDay ||
         rule.kind == RepeatKind::MonthWeekday;
}

// The first minute of the rule strictly after the bound, the task's minute
// giving only the day the steps count from.
std::optional<CivilMinute> occurrenceAfter(const RepeatRule& rule, const CivilMinute& task,
                                           OccurrenceBound& bound) {
  if (rule.hasWindow())
    return bound.windowNext(rule, [&rule, &bound] { return nextInWindow(rule, bound); });
  return nextOnCalendar(rule, task, bound.minute());
}

}  // namespace

const OccurrenceBound::Reading& OccurrenceBound::reading() {
  if (!reading_) {
    Reading reading;
    reading.seconds = localSeconds(LocalNow{minute_});
    reading.shown = reading.seconds && localMinuteAt(*reading.seconds) == minute_;
    reading_ = reading;
  }
  return *reading_;
}

std::optional<CivilMinute> nextOccurrence(const RepeatRule& rule, const CivilMinute& task,
                                          OccurrenceBound& after) {
  if (rule.kind == RepeatKind::None || !isValidMinute(task) || !isValidMinute(after.minute()))
    return std::nullopt;
  std::optional<CivilMinute> next;
  if (rule.hasWindow() && task > after.minute()) {
    OccurrenceBound fromTask(task);
    next = occurrenceAfter(rule, task, fromTask);
  } else if (rule.hasWindow()) {
    next = occurrenceAfter(rule, task, after);
  } else if (!isElapsed(rule.kind)) {
    next = nextOnCalendar(rule, task, after.minute() > task ? after.minute() : task);
  } else if (task > after.minute()) {
    // A task still to come steps on from its own minute.
    OccurrenceBound fromTask(task);
    next = nextElapsed(rule, task, fromTask);
  } else {
    next = nextElapsed(rule, task, after);
  }
  if (!next || !isValidMinute(*next))
    return std::nullopt;
  if (rule.untilDay && daysFromCivil(next->year, next->month, next->day) > *rule.untilDay)
    return std::nullopt;
  return next;
}

std::optional<CivilMinute> firstOccurrence(const RepeatRule& rule, const CivilMinute& task) {
  if (!isValidMinute(task))
    return task;
  const int64_t day = daysFromCivil(task.year, task.month, task.day);
  if (isNewerShape(rule)) {
    // From the minute before on: the task's own minute if the rule has it.
    OccurrenceBound before(addWallMinutes(task, -1));
    const std::optional<CivilMinute> first = occurrenceAfter(rule, task, before);
    if (!first || !isValidMinute(*first) ||
        (rule.untilDay && daysFromCivil(first->year, first->month, first->day) > *rule.untilDay))
      return std::nullopt;
    return first;
  }
  if (rule.weekdays != 0 && !(rule.weekdays & (1u << weekdayFromDays(day))))
    return nextOccurrence(rule, task, task);
  if (rule.untilDay && day > *rule.untilDay)
    return std::nullopt;
  return task;
}

std::optional<CivilMinute> nextOccurrence(const RepeatRule& rule, const CivilMinute& task,
                                          const CivilMinute& after) {
  OccurrenceBound bound(after);
  return nextOccurrence(rule, task, bound);
}
