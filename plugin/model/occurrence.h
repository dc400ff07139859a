// Where a repeat rule falls next: calendar steps at the task's wall-clock
// time, and steps of elapsed time.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "model/civil_time.h"
#include "model/repeat_rule.h"

// The minute after which the next occurrence is sought. The elapsed-time
// rules need it on the runtime's clock; that conversion is the costly part of
// their step, so the bound reads it at the first such rule and keeps it. The
// minute check makes one bound for all its tasks.
class OccurrenceBound {
 public:
  explicit OccurrenceBound(const CivilMinute& after) : minute_(after) {}

  const CivilMinute& minute() const { return minute_; }

  struct Reading {
    // Seconds since 1970-01-01 00:00 UTC; nothing outside the runtime's range.
    std::optional<int64_t> seconds;
    // Whether the clock shows the minute at all (not when daylight saving
    // skips it).
    bool shown = false;
  };
  const Reading& reading();

  // The next occurrence of a rule with a daily window, which depends on the
  // bound alone: worked out once for a run of tasks of one rule.
  template <typename Find>
  std::optional<CivilMinute> windowNext(const RepeatRule& rule, Find find) {
    if (!windowMemo_ || windowMemo_->first != rule)
      windowMemo_.emplace(rule, find());
    return windowMemo_->second;
  }

 private:
  CivilMinute minute_;
  std::optional<Reading> reading_;
  std::optional<std::pair<RepeatRule, std::optional<CivilMinute>>> windowMemo_;
};

// The first minute of the rule that lies strictly after both the task's
// minute and `after`:
//   Daily, EveryDays    every N-th day from the task's date;
//   Weekly, EveryWeeks  every 7 x N-th day from the task's date;
//   Weekdays            every Monday to Friday;
//   WeekdayList         every listed day;
//   Monthly, EveryMonths  the task's day in every N-th month from the task's
//             month that has it (the 31st skips the shorter months);
//   Yearly, EveryYears  the task's day and month in every N-th year from the
//             task's year that has it (29 February waits for a leap year);
//   LastDay             every month's last day;
//   MonthWeekday        every month's first to fourth, or last, weekday;
// all at the task's hour and minute on the wall clock, or at each of the
// rule's times ("at"), and
//   Hourly, EveryHours, EveryMinutes  N hours or minutes of elapsed time
//             after the task's minute, again and again, so that the rhythm
//             goes on across a daylight-saving change; with a window
//             ("from ... to"), only inside it on each of its days, the first
//             at its start, the last at or before its end.
// An end date leaves only the occurrences on or before it. Nothing for
// RepeatRule::None, when no occurrence is left, when either minute is not a
// valid one (a date that does not exist, hour 24, minute 60: such a task
// keeps its fields, never falls due and is never moved), or when the result
// would lie after year 9999. A task missed for years moves in one step,
// whatever the gap: the steps are counted, not taken.
std::optional<CivilMinute> nextOccurrence(const RepeatRule& rule, const CivilMinute& task,
                                          OccurrenceBound& after);
// The task's first minute under the rule, counting its own minute: that
// minute, or for weekdays and a weekday list that leave its day out the first
// listed day after it, at the same time; for a rule of last day, of a
// weekday of the month, with times or with a window, its first occurrence
// from the task's minute on. Nothing when that day lies after the
// rule's end date. A minute that is not a valid one is given back as it is.
std::optional<CivilMinute> firstOccurrence(const RepeatRule& rule, const CivilMinute& task);
// The same for one question.
std::optional<CivilMinute> nextOccurrence(const RepeatRule& rule, const CivilMinute& task,
                                          const CivilMinute& after);
