#include "model/occurrence.h"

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
  if (!isElapsed(rule.kind)) {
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
