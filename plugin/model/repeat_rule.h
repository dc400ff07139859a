// The repeat rule of a recurring task as a value, and the two tables that
// name its kinds: the round of the rules of one word, and the units of
// "every N ...".
#pragma once

#include <array>
#include <cstdint>
#include <optional>

// What a rule steps by. The words of the round keep their own kinds, so that
// a task shows and stores the word it was given ("daily", not "every day").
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
  // Every month on its last day.
  LastDay,
  // Every month on one weekday of it: the first to fourth, or the last.
  MonthWeekday,
};

// The most clock times that "at" lists.
constexpr int kMaxRuleTimes = 24;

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

  // MonthWeekday: which of the month's weekdays (1 to 4, or -1 for the last)
  // and the weekday (0 = Sunday, as weekdayFromDays()).
  int8_t weekOfMonth = 0;
  int8_t monthWeekday = 0;
  // The clock times of " at HH:MM,...", as minutes of the day in ascending
  // order; none (timeCount 0) when the task's own time is the rule's.
  uint8_t timeCount = 0;
  std::array<int16_t, kMaxRuleTimes> times{};
  // The daily window of an elapsed rule (" from HH:MM to HH:MM"), as minutes
  // of the day; -1 without one. Its days (" on ..."): bits as in `weekdays`,
  // 0 for every day.
  int16_t windowFrom = -1;
  int16_t windowTo = -1;
  uint8_t windowDays = 0;
  // How many more times the task fires (" N times"); 0 without a count.
  int32_t remaining = 0;

  bool hasTimes() const { return timeCount > 0; }
  bool hasWindow() const { return windowFrom >= 0; }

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

// A rule of one word and its word.
struct RoundRule {
  RepeatRule rule;
  const char* word;
};

// "none" and the rules of one word: what the grammar reads as one word, the
// first items of the Repeat menu in this order, and what the task window's
// Repeat button steps through, and round again.
inline constexpr RoundRule kRuleRound[] = {
    {RepeatRule::None, "none"},         {RepeatRule::Daily, "daily"},
    {RepeatRule::Weekdays, "weekdays"}, {RepeatRule::Weekly, "weekly"},
    {RepeatRule::Monthly, "monthly"},   {RepeatRule::Yearly, "yearly"},
    {RepeatRule::Hourly, "hourly"},
};

// The rule of a month's day that the Repeat menu offers after its number
// items; not on the task window's round.
inline constexpr RoundRule kLastDayItem{makeRule(RepeatKind::LastDay), "last day"};

// The word of one of the round's rules without an end date; "none" for any
// other rule.
const char* repeatRuleName(const RepeatRule& rule);

// A unit of "every N ...": its kind, its words for N = 1 ("every day") and
// for a number ("every 2 days"), and the highest N. The Repeat menu offers a
// number item "every N days" for a unit that has one, which sends
// "task.repeat.days N". Adding a unit takes a row here and its steps in
// nextOccurrence().
struct EveryUnit {
  RepeatKind kind;
  const char* one;
  const char* many;
  int32_t maxCount;
  bool menuItem;
};

inline constexpr EveryUnit kEveryUnits[] = {
    {RepeatKind::EveryMinutes, "minute", "minutes", 999, false},
    {RepeatKind::EveryHours, "hour", "hours", 999, false},
    {RepeatKind::EveryDays, "day", "days", 999, true},
    {RepeatKind::EveryWeeks, "week", "weeks", 999, true},
    {RepeatKind::EveryMonths, "month", "months", 999, true},
    {RepeatKind::EveryYears, "year", "years", 99, false},
};

// The unit of an "every N ..." kind; null for the other kinds.
const EveryUnit* everyUnitOf(RepeatKind kind);
