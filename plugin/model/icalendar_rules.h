// The repeat rules as iCalendar's RRULE says them, both ways, from one
// table: a row per kind of rule that an RRULE can say. A new kind that an
// RRULE says by its frequency, interval and weekdays takes a row here; one
// that needs other parts (BYMONTHDAY, COUNT) also a case in rruleOf() and
// ruleTextOfRrule().
#pragma once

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

// The RRULE value of a rule ("FREQ=WEEKLY;INTERVAL=2;UNTIL=20311231T235959",
// the end date's last second as a floating time, as the task's DTSTART is
// one); nothing for RepeatRule::None and a kind without a row.
std::optional<std::string> rruleOf(const RepeatRule& rule);

// The rule's text in the grammar's words (model/rule_grammar.h) for an RRULE
// value of an event that starts at `start` (local time): nothing when
// Tickwarden has no such rule (COUNT, BYSETPOS, an nth weekday, an INTERVAL
// past the unit's highest N, ...). BYDAY names weekdays of the event's own
// zone: `dayShift` days are added to each, as converting the start to local
// time moved its date. `toLocal` converts an UNTIL to a local minute.
using ToLocalMinute = std::function<std::optional<CivilMinute>(const CalendarTime& time)>;
std::optional<std::string> ruleTextOfRrule(const std::string& value, const CivilMinute& start,
                                           int dayShift, const ToLocalMinute& toLocal);
