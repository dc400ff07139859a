// Repeat rules of recurring tasks and the next occurrence of a rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/civil_time.h"
#include "model/task.h"

// What a rule steps by. The five words keep their own kinds, so that a task
// shows and stores the word it was given ("daily", not "every day").
enum class RepeatKind : uint8_t {
  None,
  Daily,
  Weekdays,
  Weekly,
  Monthly,
  Yearly,
  Hourly,
  EveryMinutes,
  EveryHours,
  EveryDays,
  EveryWeeks,
  EveryMonths,
  EveryYears,
  WeekdayList,
};

// A weekday is the bit of its weekdayFromDays() number (bit 0 Sunday, bit 6
// Saturday); the weekdays rule has Monday to Friday.
constexpr uint8_t kMondayToFriday = 0x3E;

struct RepeatRule {
  RepeatKind kind = RepeatKind::None;
  // N of the "every N ..." kinds; 1 for every other kind.
  int32_t count = 1;
  // The days of the weekdays rule and of a weekday list; 0 for the others.
  uint8_t weekdays = 0;
  // The last date on which the rule may fall (" until YYYY-MM-DD"), as a day
  // number of daysFromCivil().
  std::optional<int64_t> untilDay;

  // The rules of one word, by name.
  static const RepeatRule None;
  static const RepeatRule Daily;
  static const RepeatRule Weekdays;
  static const RepeatRule Weekly;
  static const RepeatRule Monthly;
  static const RepeatRule Yearly;
  static const RepeatRule Hourly;
};

// A rule without an end date.
constexpr RepeatRule makeRule(RepeatKind kind, int32_t count = 1, uint8_t weekdays = 0) {
  RepeatRule rule{};
  rule.kind = kind;
  rule.count = count;
  rule.weekdays = weekdays;
  return rule;
}

inline constexpr RepeatRule RepeatRule::None = makeRule(RepeatKind::None);
inline constexpr RepeatRule RepeatRule::Daily = makeRule(RepeatKind::Daily);
inline constexpr RepeatRule RepeatRule::Weekdays =
    makeRule(RepeatKind::Weekdays, 1, kMondayToFriday);
inline constexpr RepeatRule RepeatRule::Weekly = makeRule(RepeatKind::Weekly);
inline constexpr RepeatRule RepeatRule::Monthly = makeRule(RepeatKind::Monthly);
inline constexpr RepeatRule RepeatRule::Yearly = makeRule(RepeatKind::Yearly);
inline constexpr RepeatRule RepeatRule::Hourly = makeRule(RepeatKind::Hourly);

bool operator==(const RepeatRule& a, const RepeatRule& b);
inline bool operator!=(const RepeatRule& a, const RepeatRule& b) {
  return !(a == b);
}

// "none" and the five rules of one word, in the order in which the menu
// offers them.
constexpr RepeatRule kRepeatRules[] = {RepeatRule::None,     RepeatRule::Daily,
                                       RepeatRule::Weekdays, RepeatRule::Weekly,
                                       RepeatRule::Monthly,  RepeatRule::Yearly};

// The highest N of "every N ...": 99 for years, 999 for the other units.
constexpr int32_t kMaxEveryCount = 999;
constexpr int32_t kMaxEveryYears = 99;

// The rule a text names, compared exactly (words separated by one or more
// blanks, nothing before the first or after the last):
//   none, daily, weekdays, weekly, monthly, yearly, hourly
//   every minute|hour|day|week|month|year
//   every N minutes|hours|days|weeks|months|years  (N 1 to 999, years 1 to
//                                                   99, no leading zero)
//   a weekday list: mon,tue,wed,thu,fri,sat,sun, comma-separated, no
//   blanks, at least one, any order, no repeats
// each but none optionally followed by "until YYYY-MM-DD" (a date that
// exists). Nothing for any other text.
std::optional<RepeatRule> parseRepeatRule(const std::string& text);
// The rules other than none, for the messages that list them.
extern const char* const kRuleForms;
// True for a word that only a rule begins with: a rule of one word, "every",
// or a word with a comma or a weekday's name (a weekday list, maybe a wrong one).
bool startsRule(const std::string& word);
// Why a text names no rule: "" when it names one, else the end of a sentence
// that begins "The rule "TEXT" cannot be read", starting with ": " or ". ".
std::string ruleProblem(const std::string& text);
// The word of one of the rules of one word without an end date; "none" for
// any other rule.
const char* repeatRuleName(const RepeatRule& rule);
// The text with every run of blanks made one space and the blanks at either
// end dropped: the form in which a given rule is stored.
std::string singleSpaced(const std::string& text);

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
// all at the task's hour and minute on the wall clock, and
//   Hourly, EveryHours, EveryMinutes  N hours or minutes of elapsed time
//             after the task's minute, again and again, so that the rhythm
//             goes on across a daylight-saving change.
// An end date leaves only the occurrences on or before it. Nothing for
// RepeatRule::None, when no occurrence is left, when either minute is not a
// valid one (a date that does not exist, hour 24, minute 60: such a task
// keeps its fields, never falls due and is never moved), or when the result
// would lie after year 9999. A task missed for years moves in one step,
// whatever the gap: the steps are counted, not taken.
std::optional<CivilMinute> nextOccurrence(const RepeatRule& rule, const CivilMinute& task,
                                          const CivilMinute& after);

// The rule of a task's stored text: RepeatRule::None for no text, and for a
// text this version does not know, which is kept but not acted on.
RepeatRule taskRule(const Task& task);
