// Repeat rules of recurring tasks and the next occurrence of a rule.
#pragma once

#include <iterator>
#include <optional>
#include <string>

#include "model/civil_time.h"
#include "model/task.h"

enum class RepeatRule { None, Daily, Weekdays, Weekly, Monthly, Yearly };

// "none" and the five rules, in the order in which they are offered.
constexpr RepeatRule kRepeatRules[] = {RepeatRule::None,     RepeatRule::Daily,
                                       RepeatRule::Weekdays, RepeatRule::Weekly,
                                       RepeatRule::Monthly,  RepeatRule::Yearly};
constexpr int kRepeatRuleCount = static_cast<int>(std::size(kRepeatRules));

// The rule a word names: "none", "daily", "weekdays", "weekly", "monthly" or
// "yearly", compared exactly; nothing for any other word.
std::optional<RepeatRule> parseRepeatRule(const std::string& word);
// The word of a rule; "none" for RepeatRule::None.
const char* repeatRuleName(RepeatRule rule);

// The first minute of the rule at the task's own hour and minute that lies
// strictly after both the task's minute and `after`:
//   Daily     every day;
//   Weekdays  every Monday to Friday;
//   Weekly    every seventh day from the task's date;
//   Monthly   the task's day in every month that has it (the 31st skips the
//             shorter months);
//   Yearly    the task's day and month in every year that has it (29 February
//             waits for the next leap year).
// Nothing for RepeatRule::None, when either minute is not a valid one (a date
// that does not exist, hour 24, minute 60: such a task keeps its fields, never
// falls due and is never moved), or when the result would lie after year 9999.
// A task missed for years moves in one step, whatever the gap.
std::optional<CivilMinute> nextOccurrence(RepeatRule rule, const CivilMinute& task,
                                          const CivilMinute& after);

// The rule of a task's stored word: RepeatRule::None for no word, and for a
// word this version does not know, which is kept but not acted on.
RepeatRule taskRule(const Task& task);
// Gives the task the rule; RepeatRule::None leaves it without a word.
void setTaskRule(Task& task, RepeatRule rule);
