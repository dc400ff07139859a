// The repeat rules as iCalendar's RRULE says them, both ways, from one
// table: a row per kind of rule that an RRULE says by its frequency,
// interval and weekdays. The month's last day (BYMONTHDAY=-1), a weekday of
// the month (BYDAY=1MO, -1FR), the times of a day (BYHOUR and BYMINUTE), a
// daily window and a count (COUNT) are cases of rruleOf() and
// ruleTextOfRrule().
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/civil_time.h"
#include "model/icalendar_time.h"
#include "model/repeat_rule.h"

struct RuleFrequency {
  RepeatKind kind;
  // The RRULE's FREQ.
  const char* frequency;
  // The grammar's word for the rule of one word; null for a kind of
  // kEveryUnits (its N is the INTERVAL) and for a weekday list.
  const char* word;
  // BYDAY lists the rule's weekdays.
  bool byWeekdays;
};

inline constexpr RuleFrequency kRuleFrequencies[] = {
    {RepeatKind::Daily, "DAILY", "daily", false},
    {RepeatKind::Weekdays, "WEEKLY", "weekdays", true},
    {RepeatKind::Weekly, "WEEKLY", "weekly", false},
    {RepeatKind::Monthly, "MONTHLY", "monthly", false},
    {RepeatKind::Yearly, "YEARLY", "yearly", false},
    {RepeatKind::Hourly, "HOURLY", "hourly", false},
    {RepeatKind::EveryMinutes, "MINUTELY", nullptr, false},
    {RepeatKind::EveryHours, "HOURLY", nullptr, false},
    {RepeatKind::EveryDays, "DAILY", nullptr, false},
    {RepeatKind::EveryWeeks, "WEEKLY", nullptr, false},
    {RepeatKind::EveryMonths, "MONTHLY", nullptr, false},
    {RepeatKind::EveryYears, "YEARLY", nullptr, false},
    {RepeatKind::WeekdayList, "WEEKLY", nullptr, true},
};

// The RRULE value of the rule of a task at `start`
// ("FREQ=WEEKLY;INTERVAL=2;UNTIL=20311231T235959", the end date's last
// second as a floating time, as the task's DTSTART is one). Times of a day
// ("at", or the minutes that a window gives on each of its days) are said
// only when they are all of BYHOUR x BYMINUTE; a window whose minutes are
// not is no RRULE. A count with an end date is said by the one of them that
// ends the rule first, as an RRULE has at most one: COUNT when the count's
// last occurrence comes on or before the end date. Nothing for
// RepeatRule::None and for a rule that no RRULE says.
std::optional<std::string> rruleOf(const RepeatRule& rule, const CivilMinute& start);

// The step of an elapsed rule without a window (hourly, every N minutes or
// hours), in seconds; 0 for the other rules. Its occurrences lie a whole
// number of steps apart, so that a count of them is reckoned, not stepped.
int64_t elapsedStepSeconds(const RepeatRule& rule);

// The rule's text in the grammar's words (model/rule_grammar.h) for an RRULE
// value of an event that starts at `start` (local time), at `eventStart` on
// the clock of the event's own zone: nothing when Tickwarden has no such
// rule (an nth weekday past the fourth, BYSETPOS with several weekdays, more
// than 24 times a day, a COUNT past 999, an INTERVAL past the unit's highest
// N, ...). BYDAY and BYHOUR name days and hours of the event's zone: they
// move as converting the start to local time moved it; a weekday of the
// month, the last day and times that would move to another day are no rule
// then. `toLocal` converts an UNTIL to a local minute.
using ToLocalMinute = std::function<std::optional<CivilMinute>(const CalendarTime& time)>;
std::optional<std::string> ruleTextOfRrule(const std::string& value, const CivilMinute& start,
                                           const CivilMinute& eventStart,
                                           const ToLocalMinute& toLocal);
