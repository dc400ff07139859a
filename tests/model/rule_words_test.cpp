// The lexer that the rule grammar and the add command share.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/rule_words.h"

// Both peek and rest leave the stream where it is: after each of them, next still hands out the
// same word. Only next moves on, taking blanks and tabs before a word as one gap.
TEST(RuleWords, AStreamTakesWordsAcrossBlanksAndKeepsTheRestAfterOneBlank) {
  const std::string line = " \tevery  2\tweeks popup  two  blanks ";
  WordStream words(line);
  EXPECT_EQ(words.peek(), "every");
  EXPECT_EQ(words.next(), "every");
  EXPECT_EQ(words.next(), "2");
  EXPECT_EQ(words.next(), "weeks");
  EXPECT_EQ(words.peek(), "popup");
  EXPECT_EQ(words.next(), "popup");
  EXPECT_EQ(words.rest(), " two  blanks ") << "one blank after the word is the separator";
  EXPECT_EQ(words.next(), "two");
  EXPECT_EQ(words.next(), "blanks");
  // An exhausted stream gives an empty word instead of failing, so the end of a line and a missing
  // word look alike to a caller.
  EXPECT_EQ(words.next(), "");
  EXPECT_EQ(words.rest(), "");

  EXPECT_EQ(wordsOf(line),
            (std::vector<std::string>{"every", "2", "weeks", "popup", "two", "blanks"}));
  EXPECT_TRUE(wordsOf(" \t ").empty());
  EXPECT_EQ(singleSpaced(line), "every 2 weeks popup two blanks");
}

TEST(RuleWords, DatesAndClockTimesAreReadByShapeAlone) {
  struct DateCase {
    const char* word;
    std::optional<DateFields> fields;
  };
  const DateCase dates[] = {
      {"2031-12-31", DateFields{2031, 12, 31}},
      {"2031-02-30", DateFields{2031, 2, 30}},  // the callers say that it does not exist
      {"0000-00-00", DateFields{0, 0, 0}},
      {"2031-2-03", std::nullopt},
      {"2031-12-310", std::nullopt},
      {"2031/12/31", std::nullopt},
      {"203a-12-31", std::nullopt},
      {"", std::nullopt},
  };
  // A date needs four, two and two digits with hyphens between and nothing after, so 2031-2-03 is
  // no date, while month 0 passes because ranges are not looked at here.
  for (const DateCase& c : dates) {
    SCOPED_TRACE(c.word);
    const std::optional<DateFields> fields = dateOfWord(c.word);
    ASSERT_EQ(fields.has_value(), c.fields.has_value());
    if (fields) {
      EXPECT_EQ(fields->year, c.fields->year);
      EXPECT_EQ(fields->month, c.fields->month);
      EXPECT_EQ(fields->day, c.fields->day);
    }
  }
  struct TimeCase {
    const char* word;
    std::optional<ClockTime> time;
  };
  // The hour may have one or two digits but the minute needs exactly two: 9:05 and 09:05 both give
  // 9 and 5, and 9:5 gives nothing. 25:99 passes, so a caller must check the range itself.
  const TimeCase times[] = {
      {"9:05", ClockTime{9, 5}}, {"09:05", ClockTime{9, 5}}, {"25:99", ClockTime{25, 99}},
      {"9:5", std::nullopt},     {"123:00", std::nullopt},   {"1a:00", std::nullopt},
      {"09.05", std::nullopt},   {":05", std::nullopt},      {"", std::nullopt},
  };
  for (const TimeCase& c : times) {
    SCOPED_TRACE(c.word);
    const std::optional<ClockTime> time = clockTimeOfWord(c.word);
    ASSERT_EQ(time.has_value(), c.time.has_value());
    if (time) {
      EXPECT_EQ(time->hour, c.time->hour);
      EXPECT_EQ(time->minute, c.time->minute);
    }
  }
}

TEST(RuleWords, DigitsAreCheckedInTheirRangeAndALongRunStopsAtTheCeiling) {
  EXPECT_TRUE(isDigits("+527040", 1, 6));
  EXPECT_FALSE(isDigits("+5270a0", 1, 6));
  // The range starts at index 1 and takes three characters, but only two are left after the plus.
  EXPECT_FALSE(isDigits("+52", 1, 3)) << "past the end of the text";
  EXPECT_EQ(digitsValue("+527040", 1, 6), 527040);
  EXPECT_EQ(digitsValue("007", 0, 3), 7);
  // Forty nines fit no built-in integer. Stopping at the ceiling keeps the value large, so a later
  // comparison with a limit still refuses it, where a wrapped value might pass.
  const std::string huge(40, '9');
  EXPECT_EQ(digitsValue(huge, 0, huge.size()), kDigitsCeiling);
}
