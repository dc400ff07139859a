// The text of a repeat rule: the one grammar that reads a rule, whether it
// stands alone (task.repeat, the task file) or among the words of a line
// (task.add). A rule is, compared exactly:
//   a word of kRuleRound: none, daily, weekdays, weekly, monthly, yearly,
//     hourly
//   every UNIT or every N UNITs, of kEveryUnits (every day, every 2 weeks;
//     N from 1 to the unit's highest, no leading zero; every 1 day too)
//   a weekday list: mon,tue,wed,thu,fri,sat,sun, comma-separated, no blanks,
//     at least one, any order, no repeats
//   last day, or first|second|third|fourth|last and a weekday (first mon)
// a rule of days (any but none and the elapsed ones) optionally followed by
// "at HH:MM,HH:MM,..." (up to 24 times, each once, any order: stored in
// order); hourly, every N minutes and every N hours optionally followed by
// "from HH:MM to HH:MM", itself optionally followed by "on weekdays" or
// "on LIST"; each but none optionally followed by "N times" (1 to 999,
// stored "1 time" for one), then by "until YYYY-MM-DD" (a date that
// exists). Words are separated by one or more blanks.
#pragma once

#include <optional>
#include <string>

#include "model/repeat_rule.h"
#include "model/rule_words.h"
#include "model/task.h"

struct RuleReading {
  // Nothing when the words name no rule.
  std::optional<RepeatRule> rule;
  // The rule's words with one blank between them: the form in which a
  // given rule is stored.
  std::string text;
  // Why the words name no rule: "" when they name one, else the end of a
  // sentence that begins "The rule "TEXT" cannot be read", starting with
  // ": " or ". ".
  std::string problem;
};

// A whole text as a rule: nothing before the first word or after the last.
RuleReading readRuleText(const std::string& text);
// The rule of readRuleText(), and its problem.
std::optional<RepeatRule> parseRepeatRule(const std::string& text);
std::string ruleProblem(const std::string& text);

// True when the stream's next words begin a rule: a word that only a rule
// begins with (a word of the round, "every", or a word with a comma or a
// weekday's name: a weekday list, maybe a wrong one), or any word followed
// by "until".
bool ruleBeginsAt(const WordStream& words);
// Takes the words of one rule from the stream and reads them: the first
// word; after "every" the count or the unit, and after a count the unit;
// then "until" and its date. A word for which `endsRule` is true is never
// taken but left to what follows the rule, so that "every popup" is the rule
// "every", which lacks its unit.
RuleReading takeRule(WordStream& words, bool (*endsRule)(const std::string& word));

// The stored text of a rule with a count, with one time less: "every 2
// hours 3 times" becomes "every 2 hours 2 times", "daily 2 times" becomes
// "daily 1 time". The text as it stands for a rule without a count.
std::string countedDown(const std::string& text);

// The rules other than none, for the messages that list them.
std::string ruleForms();

// The rule of a task's stored text: RepeatRule::None for no text, and for a
// text this version does not know, which is kept but not acted on.
RepeatRule taskRule(const Task& task);
