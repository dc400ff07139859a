#include "model/recurrence.h"

namespace {

struct RuleWord {
  RepeatRule rule;
  const char* word;
};

const RuleWord ruleWords[] = {
    {RepeatRule::None, "none"},         {RepeatRule::Daily, "daily"},
    {RepeatRule::Weekdays, "weekdays"}, {RepeatRule::Weekly, "weekly"},
    {RepeatRule::Monthly, "monthly"},   {RepeatRule::Yearly, "yearly"},
};

// No month lacks a day for longer than two months, and 29 February comes back
// within eight years: these bounds are never reached for a valid task.
constexpr int kMonthSearch = 12;
constexpr int kYearSearch = 16;

bool isWeekend(int64_t days) {
  const int weekday = weekdayFromDays(days);
  return weekday == 0 || weekday == 6;
}

// The first day number, from `first` on, that has the task's day of the month.
std::optional<int64_t> nextMonthWithDay(int64_t first, int32_t day) {
  const CivilMinute start = civilFromDays(first, 0, 0);
  int64_t year = start.year;
  int64_t month = start.month;
  for (int i = 0; i < kMonthSearch; ++i) {
    if (day <= daysInMonth(year, month)) {
      const int64_t candidate = daysFromCivil(year, month, day);
      if (candidate >= first)
        return candidate;
    }
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return std::nullopt;
}

// The first day number, from `first` on, that has the task's day and month.
std::optional<int64_t> nextYearWithDate(int64_t first, int32_t month, int32_t day) {
  const int64_t startYear = civilFromDays(first, 0, 0).year;
  for (int64_t year = startYear; year < startYear + kYearSearch; ++year) {
    if (day <= daysInMonth(year, month)) {
      const int64_t candidate = daysFromCivil(year, month, day);
      if (candidate >= first)
        return candidate;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<RepeatRule> parseRepeatRule(const std::string& word) {
  for (const RuleWord& entry : ruleWords) {
    if (word == entry.word)
      return entry.rule;
  }
  return std::nullopt;
}

const char* repeatRuleName(RepeatRule rule) {
  for (const RuleWord& entry : ruleWords) {
    if (entry.rule == rule)
      return entry.word;
  }
  return "none";
}

std::optional<CivilMinute> nextOccurrence(RepeatRule rule, const CivilMinute& task,
                                          const CivilMinute& after) {
  if (rule == RepeatRule::None || !isValidMinute(task) || !isValidMinute(after))
    return std::nullopt;
  const CivilMinute& bound = after > task ? after : task;
  // The first day whose minute at the task's time lies after the bound.
  int64_t first = daysFromCivil(bound.year, bound.month, bound.day);
  if (task.hour * 60 + task.minute <= bound.hour * 60 + bound.minute)
    ++first;

  std::optional<int64_t> day;
  switch (rule) {
    case RepeatRule::Daily:
      day = first;
      break;
    case RepeatRule::Weekdays:
      while (isWeekend(first))
        ++first;
      day = first;
      break;
    case RepeatRule::Weekly: {
      const int64_t anchor = daysFromCivil(task.year, task.month, task.day);
      day = first + ((anchor - first) % 7 + 7) % 7;
      break;
    }
    case RepeatRule::Monthly:
      day = nextMonthWithDay(first, task.day);
      break;
    case RepeatRule::Yearly:
      day = nextYearWithDate(first, task.month, task.day);
      break;
    case RepeatRule::None:
      break;
  }
  if (!day)
    return std::nullopt;
  const CivilMinute next = civilFromDays(*day, task.hour, task.minute);
  if (!isValidMinute(next))
    return std::nullopt;
  return next;
}

RepeatRule taskRule(const Task& task) {
  // Most tasks have no rule, and the minute check asks every task.
  if (task.repeat()[0] == '\0')
    return RepeatRule::None;
  return parseRepeatRule(task.repeat()).value_or(RepeatRule::None);
}

void setTaskRule(Task& task, RepeatRule rule) {
  task.setRepeat(rule == RepeatRule::None ? "" : repeatRuleName(rule));
}
