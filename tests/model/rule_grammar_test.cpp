// The rule grammar as the add command meets it, among other words, and the
// two tables that it reads its words from.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/rule_grammar.h"

namespace {

// Tells takeRule which word ends the rule. The grammar has no type words of its own, so the caller
// has to name them.
bool isPopupWord(const std::string& word) {
  return word == "popup";
}

}  // namespace

// takeRule must use up the rule's words and no others, since the caller goes on reading from the
// same stream. This holds for a failed rule as well, whose words are then quoted in the error.
TEST(RuleGrammar, TakesTheWordsOfOneRuleFromALineAndLeavesTheRest) {
  struct Case {
    const char* line;
    const char* taken;  // the rule's words, one blank between them
    const char* next;   // the word left for what follows the rule
    bool read;          // whether the words name a rule
  };
  // A weekday list is a single word, so in "mon,wed fri" the word fri is left over. In "every 5
  // until 2031-12-31" the word until is taken where the unit should stand, which leaves the date
  // behind.
  const Case cases[] = {
      {"daily popup x", "daily", "popup", true},
      {"mon,wed fri popup", "mon,wed", "fri", true},
      {"every day popup", "every day", "popup", true},
      {"every  2\tweeks popup", "every 2 weeks", "popup", true},
      {"hourly until 2031-12-31 popup", "hourly until 2031-12-31", "popup", true},
      {"every 3 days until 2031-12-31 until x", "every 3 days until 2031-12-31", "until", true},
      // The count is only a count when it begins with a digit.
      {"every -1 hours popup", "every -1", "hours", false},
      {"every 12x days popup", "every 12x days", "popup", false},
      // A word that ends the rule is never taken.
      {"every popup", "every", "popup", false},
      {"every 2 popup", "every 2", "popup", false},
      {"daily until popup", "daily until", "popup", false},
      {"every 5 until 2031-12-31 popup", "every 5 until", "2031-12-31", false},
      {"fortnightly until 2031-12-31 popup", "fortnightly until 2031-12-31", "popup", false},
      {"every", "every", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string line = c.line;
    WordStream words(line);
    const RuleReading reading = takeRule(words, isPopupWord);
    EXPECT_EQ(reading.text, c.taken);
    // peek looks at the next word without taking it, which shows exactly where the rule stopped.
    EXPECT_EQ(words.peek(), c.next);
    EXPECT_EQ(reading.rule.has_value(), c.read);
    EXPECT_EQ(reading.problem.empty(), c.read);
    EXPECT_EQ(reading.problem, ruleProblem(c.taken)) << "the same words read alone";
  }
}

// This decides from the look of the words, not from whether they form a valid rule. A comma in the
// first word or until as the second is enough, so "mon,x" and "x until" begin a rule and can then
// be reported as a faulty one.
TEST(RuleGrammar, KnowsWhichWordsBeginARule) {
  struct Case {
    const char* line;
    bool begins;
  };
  const Case cases[] = {
      {"hourly popup", true},      {"none popup", true},  {"every popup", true},
      {"sat popup", true},         {"mon,x popup", true}, {"x,y popup", true},
      {"x until 2031", true},      {"popup x", false},    {"Daily popup", false},
      {"until 2031-12-31", false}, {"", false},           {"fortnightly popup", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string line = c.line;
    EXPECT_EQ(ruleBeginsAt(WordStream(line)), c.begins);
  }
}

// The word and the rule of each table row must lead to each other, in both directions.
TEST(RuleGrammar, EachRowOfTheRoundReadsBackFromItsWord) {
  for (const RoundRule& entry : kRuleRound) {
    SCOPED_TRACE(entry.word);
    EXPECT_EQ(parseRepeatRule(entry.word), entry.rule);
    EXPECT_STREQ(repeatRuleName(entry.rule), entry.word);
  }
  EXPECT_STREQ(kRuleRound[0].word, "none");
  // A rule without a row in the table is named "none" too, so the name alone does not prove that a
  // task does not repeat.
  EXPECT_STREQ(repeatRuleName(makeRule(RepeatKind::EveryDays, 2)), "none");
}

// The limits come from the table itself: for a highest count of 99, "every 99 years" must be read
// and "every 100 years" refused with that same 99 in the message.
TEST(RuleGrammar, EachUnitReadsInBothFormsUpToItsHighestCount) {
  for (const EveryUnit& unit : kEveryUnits) {
    SCOPED_TRACE(unit.many);
    const std::string every = "every ";
    EXPECT_EQ(parseRepeatRule(every + unit.one), makeRule(unit.kind));
    const std::string highest = every + std::to_string(unit.maxCount) + " " + unit.many;
    EXPECT_EQ(parseRepeatRule(highest), makeRule(unit.kind, unit.maxCount));
    const std::string past = every + std::to_string(unit.maxCount + 1) + " " + unit.many;
    EXPECT_FALSE(parseRepeatRule(past).has_value());
    EXPECT_EQ(ruleProblem(past), ": N must be a whole number from 1 to " +
                                     std::to_string(unit.maxCount) + " for " + unit.many + ".");
    // Addresses are compared, so the loop variable has to be a reference to the table's row; a
    // copy would never match.
    EXPECT_EQ(everyUnitOf(unit.kind), &unit);
  }
  EXPECT_EQ(everyUnitOf(RepeatKind::Daily), nullptr);
}

// "every 1 day" and "every 1 days" give the same rule, yet each keeps its own spelling when
// stored.
TEST(RuleGrammar, OneTakesTheUnitsSingularAsWellAndIsStoredAsGiven) {
  for (const EveryUnit& unit : kEveryUnits) {
    SCOPED_TRACE(unit.many);
    const std::string one = std::string("every 1 ") + unit.one;
    const RuleReading read = readRuleText(one);
    EXPECT_EQ(read.rule, makeRule(unit.kind));
    EXPECT_EQ(read.text, one);
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(parseRepeatRule(one + " until 2031-12-31")->untilDay, daysFromCivil(2031, 12, 31));
    EXPECT_EQ(parseRepeatRule(std::string("every 1 ") + unit.many), makeRule(unit.kind));
    // The singular names one unit only: other counts take the plural.
    for (const char* count : {"2", "01", "0"}) {
      // "01" is refused along with "2" and "0": the singular needs the count written as a plain 1.
      const std::string other = std::string("every ") + count + " " + unit.one;
      EXPECT_FALSE(parseRepeatRule(other).has_value()) << other;
      EXPECT_EQ(ruleProblem(other), ruleProblem("every 2 fortnights")) << other;
    }
  }
  const std::string line = "every 1 day popup Tea";
  WordStream words(line);
  const RuleReading taken = takeRule(words, [](const std::string& w) { return w == "popup"; });
  EXPECT_EQ(taken.rule, makeRule(RepeatKind::EveryDays));
  EXPECT_EQ(taken.text, "every 1 day");
  // The singular unit has been taken as part of the rule, so the next word is the type.
  EXPECT_EQ(words.next(), "popup");
}

// One call to readRuleText gives all three results, and a failed reading still has its text with
// single blanks, ready to be quoted.
TEST(RuleGrammar, AWholeTextGivesItsRuleItsStoredFormAndItsProblemAtOnce) {
  const RuleReading read = readRuleText("every \t3   days until 2031-12-31");
  ASSERT_TRUE(read.rule.has_value());
  EXPECT_EQ(read.rule->kind, RepeatKind::EveryDays);
  EXPECT_EQ(read.rule->count, 3);
  EXPECT_EQ(read.text, "every 3 days until 2031-12-31");
  EXPECT_EQ(read.problem, "");
  const RuleReading wrong = readRuleText("every  3 day");
  EXPECT_FALSE(wrong.rule.has_value());
  EXPECT_EQ(wrong.text, "every 3 day");
  EXPECT_EQ(wrong.problem, ": write every N minutes, hours, days, weeks, months or years.");
}
