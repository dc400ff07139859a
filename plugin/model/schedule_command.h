// Reading a whole task from one line, "WHEN [RULE] TYPE REST", as a script
// hands it to the add command:
//   WHEN  +N, +Nh, +Nd   N minutes, hours or days after the current minute
//                        (N from 1, at most 366 days ahead); minutes and
//                        hours are elapsed time, days are calendar days;
//         HH:MM          today if that minute is still to come, else tomorrow
//         YYYY-MM-DD HH:MM  that minute, which must exist and be to come
//   RULE  optional: none or any rule of the rule grammar
//         (model/rule_grammar.h), such as daily, every 2 weeks, mon,wed,fri
//         or hourly until 2031-12-31
//   TYPE  popup, run, logoff, restart, suspend, shutdown
//   REST  after one blank: for run, the program (in double quotes when it
//         holds a blank), then after one blank the parameters as they stand;
//         for the other types the text as it stands, possibly empty.
// The words before REST are separated by blanks (spaces or tabs), and
// leading blanks are skipped. A task of weekdays or of a weekday list whose
// minute falls on a day that the rule leaves out starts on the first day
// after it that the rule has, at the same time; one of last day, of a
// weekday of the month, with times (at) or with a window (from ... to)
// starts at its first occurrence from its minute on; a rule that falls on
// no day from the task's minute to its until date is refused.
#pragma once

#include <optional>
#include <string>

#include "model/civil_time.h"
#include "model/local_time.h"
#include "model/repeat_rule.h"
#include "model/task.h"

// The part of the line that could not be read.
enum class SchedulePart { Time, Date, RuleOrType, Type, Program, Rule };
// "time", "date", "rule or type", "type", "program", "rule".
const char* schedulePartName(SchedulePart part);

struct ScheduledTask {
  CivilMinute when;
  RepeatRule rule;
  // The rule's words as given, one blank between them; "" without a rule.
  std::string ruleText;
  TaskType type;
  std::string text;
  std::string program;
  std::string params;
};

struct ScheduleError {
  SchedulePart part;
  // One or two sentences that name the part and what was wrong with it, for
  // an error box; the command itself is not repeated.
  std::string message;
};

struct ScheduleParse {
  std::optional<ScheduledTask> task;
  ScheduleError error;  // meaningful only when there is no task
};

// Reads the line after the command keyword and its separator, against the
// current local minute (seconds already dropped).
ScheduleParse parseScheduleCommand(const std::string& line, const LocalNow& now);

struct RuleParse {
  std::optional<RepeatRule> rule;
  // The rule's words as given, one blank between them.
  std::string text;
  ScheduleError error;  // meaningful only when there is no rule
  // parseTaskRule only: the task's first minute under the rule.
  CivilMinute start{};
};

// The rule of "task.repeat RULE": "none" or any rule of the rule grammar;
// null for a missing one.
RuleParse parseRuleWord(const char* word);

// The rule of "task.repeat RULE" for a task at the given minute, read at
// `now`: as parseRuleWord, and refused when no day of the rule is left from
// the task's minute (firstOccurrence()) to its until date, or that date has
// passed.
RuleParse parseTaskRule(const char* word, const CivilMinute& task, const CivilMinute& now);
