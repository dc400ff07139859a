/*
 * Checks how a repeating task finds its next minute. A rule is read from its exact word;
 * nextOccurrence then takes the rule, the task's minute and a checked minute, and returns the
 * first matching minute later than both, or nothing. Dates that a month or year lacks are skipped,
 * not moved to a nearby day. A task is moved with moveTo, which has to keep its time key in step
 * with its minute.
 */
#include <gtest/gtest.h>

#include <optional>

#include "model/civil_minute_print.h"
#include "model/occurrence.h"
#include "model/rule_grammar.h"

namespace {

// A rule added to the enum has to be added here too, or the name and invalid-field tests pass it
// by.
constexpr RepeatRule kAllRules[] = {RepeatRule::None,   RepeatRule::Daily,   RepeatRule::Weekdays,
                                    RepeatRule::Weekly, RepeatRule::Monthly, RepeatRule::Yearly};

}  // namespace

TEST(RepeatRuleWords, EachRuleReadsBackFromItsName) {
  for (RepeatRule rule : kAllRules) {
    SCOPED_TRACE(repeatRuleName(rule));
    // Writing and parsing have to agree for None as well: "none" is a rule of its own, while an
    // unknown word gives no value.
    EXPECT_EQ(parseRepeatRule(repeatRuleName(rule)), rule);
  }
  EXPECT_STREQ(repeatRuleName(RepeatRule::None), "none");
  EXPECT_STREQ(repeatRuleName(RepeatRule::Weekdays), "weekdays");
  EXPECT_EQ(parseRepeatRule("monthly"), RepeatRule::Monthly);
}

TEST(RepeatRuleWords, OnlyTheExactWordsAreRules) {
  for (const char* word : {"", "Daily", "DAILY", " daily", "daily ", "weekday", "every", "Hourly"})
    EXPECT_FALSE(parseRepeatRule(word).has_value()) << "\"" << word << "\"";
}

TEST(NextOccurrence, FromATableOfDates) {
  struct Case {
    RepeatRule rule;
    CivilMinute task;
    CivilMinute after;
    // Later than both the task and the checked minute: a daily task on 1 August checked on 20 July
    // moves to 2 August.
    CivilMinute next;
  };
  // 2031-07-18 is a Friday, 2031-07-20 a Sunday.
  const CivilMinute sunday{2031, 7, 20, 11, 22};
  // A monthly task keeps its day, so 31 January goes to 31 March, past February. 29 February waits
  // for a leap year: from 2096 that is 2104, as 2100 is none. Against Sunday 11:22, a daily task
  // at 12:00 still falls on that day, but one at 11:22 goes to Monday because the checked minute
  // itself does not count.
  const Case cases[] = {
      // Fired at its own minute.
      {RepeatRule::Daily, {2031, 7, 20, 11, 47}, {2031, 7, 20, 11, 47}, {2031, 7, 21, 11, 47}},
      {RepeatRule::Daily, {2031, 7, 31, 23, 59}, {2031, 7, 31, 23, 59}, {2031, 8, 1, 23, 59}},
      {RepeatRule::Daily, {2031, 12, 31, 8, 0}, {2031, 12, 31, 8, 0}, {2032, 1, 1, 8, 0}},
      {RepeatRule::Daily, {2032, 2, 28, 8, 0}, {2032, 2, 28, 8, 0}, {2032, 2, 29, 8, 0}},
      {RepeatRule::Daily, {2031, 2, 28, 8, 0}, {2031, 2, 28, 8, 0}, {2031, 3, 1, 8, 0}},
      {RepeatRule::Weekdays, {2031, 7, 18, 7, 30}, {2031, 7, 18, 7, 30}, {2031, 7, 21, 7, 30}},
      {RepeatRule::Weekdays, {2031, 7, 17, 7, 30}, {2031, 7, 17, 7, 30}, {2031, 7, 18, 7, 30}},
      {RepeatRule::Weekdays, {2031, 7, 19, 7, 30}, {2031, 7, 19, 7, 30}, {2031, 7, 21, 7, 30}},
      {RepeatRule::Weekdays, {2032, 12, 31, 9, 0}, {2032, 12, 31, 9, 0}, {2033, 1, 3, 9, 0}},
      {RepeatRule::Weekly, {2031, 7, 20, 11, 47}, {2031, 7, 20, 11, 47}, {2031, 7, 27, 11, 47}},
      {RepeatRule::Weekly, {2031, 12, 29, 6, 0}, {2031, 12, 29, 6, 0}, {2032, 1, 5, 6, 0}},
      {RepeatRule::Weekly, {2032, 2, 26, 6, 0}, {2032, 2, 26, 6, 0}, {2032, 3, 4, 6, 0}},
      {RepeatRule::Monthly, {2031, 1, 31, 9, 0}, {2031, 1, 31, 9, 0}, {2031, 3, 31, 9, 0}},
      {RepeatRule::Monthly, {2031, 3, 31, 9, 0}, {2031, 3, 31, 9, 0}, {2031, 5, 31, 9, 0}},
      {RepeatRule::Monthly, {2031, 7, 31, 9, 0}, {2031, 7, 31, 9, 0}, {2031, 8, 31, 9, 0}},
      {RepeatRule::Monthly, {2031, 12, 31, 9, 0}, {2031, 12, 31, 9, 0}, {2032, 1, 31, 9, 0}},
      {RepeatRule::Monthly, {2031, 1, 30, 9, 0}, {2031, 1, 30, 9, 0}, {2031, 3, 30, 9, 0}},
      {RepeatRule::Monthly, {2031, 1, 29, 9, 0}, {2031, 1, 29, 9, 0}, {2031, 3, 29, 9, 0}},
      {RepeatRule::Monthly, {2032, 1, 29, 9, 0}, {2032, 1, 29, 9, 0}, {2032, 2, 29, 9, 0}},
      {RepeatRule::Monthly, {2031, 1, 15, 9, 0}, {2031, 1, 15, 9, 0}, {2031, 2, 15, 9, 0}},
      {RepeatRule::Yearly, {2028, 2, 29, 8, 0}, {2028, 2, 29, 8, 0}, {2032, 2, 29, 8, 0}},
      {RepeatRule::Yearly, {2096, 2, 29, 8, 0}, {2096, 2, 29, 8, 0}, {2104, 2, 29, 8, 0}},
      {RepeatRule::Yearly, {2031, 12, 31, 23, 59}, {2031, 12, 31, 23, 59}, {2032, 12, 31, 23, 59}},
      {RepeatRule::Yearly, {2031, 7, 20, 11, 47}, {2031, 7, 20, 11, 47}, {2032, 7, 20, 11, 47}},
      // Missed, checked later: the first occurrence after the checked minute,
      // later today when the task's time of day is still to come.
      {RepeatRule::Daily, {2031, 7, 17, 9, 0}, sunday, {2031, 7, 21, 9, 0}},
      {RepeatRule::Daily, {2031, 7, 17, 12, 0}, sunday, {2031, 7, 20, 12, 0}},
      {RepeatRule::Daily, {2031, 7, 17, 11, 22}, sunday, {2031, 7, 21, 11, 22}},
      {RepeatRule::Daily, {2001, 1, 1, 7, 30}, sunday, {2031, 7, 21, 7, 30}},
      {RepeatRule::Weekdays, {2031, 7, 17, 12, 0}, sunday, {2031, 7, 21, 12, 0}},
      {RepeatRule::Weekdays, {2031, 7, 18, 12, 0}, {2031, 7, 18, 11, 59}, {2031, 7, 21, 12, 0}},
      {RepeatRule::Weekly, {2031, 7, 17, 9, 0}, sunday, {2031, 7, 24, 9, 0}},
      {RepeatRule::Weekly, {2031, 7, 13, 12, 0}, sunday, {2031, 7, 20, 12, 0}},
      {RepeatRule::Weekly, {2031, 7, 13, 11, 22}, sunday, {2031, 7, 27, 11, 22}},
      {RepeatRule::Weekly, {1999, 12, 31, 8, 0}, sunday, {2031, 7, 25, 8, 0}},
      {RepeatRule::Monthly, {2031, 5, 31, 10, 0}, sunday, {2031, 7, 31, 10, 0}},
      {RepeatRule::Monthly, {2031, 4, 20, 11, 0}, sunday, {2031, 8, 20, 11, 0}},
      {RepeatRule::Monthly, {2031, 4, 20, 12, 0}, sunday, {2031, 7, 20, 12, 0}},
      {RepeatRule::Monthly, {2031, 6, 30, 9, 0}, {2032, 1, 30, 9, 0}, {2032, 3, 30, 9, 0}},
      {RepeatRule::Yearly, {2024, 2, 29, 8, 0}, sunday, {2032, 2, 29, 8, 0}},
      {RepeatRule::Yearly, {2020, 7, 20, 12, 0}, sunday, {2031, 7, 20, 12, 0}},
      {RepeatRule::Yearly, {2020, 7, 20, 11, 0}, sunday, {2032, 7, 20, 11, 0}},
      // A task still to come moves past its own minute.
      {RepeatRule::Daily, {2031, 8, 1, 10, 0}, sunday, {2031, 8, 2, 10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << repeatRuleName(c.rule) << " task " << c.task << " after " << c.after);
    [&] {  // an ASSERT ends this row only
      const std::optional<CivilMinute> next = nextOccurrence(c.rule, c.task, c.after);
      ASSERT_TRUE(next.has_value());
      EXPECT_EQ(*next, c.next);
      // Catches a row whose own expected date is not after the checked minute, which the
      // comparison above would let through.
      EXPECT_GT(*next, c.after);
    }();
  }
}

TEST(NextOccurrence, WeekdaysNeverLandOnAWeekendAndSkipNoWeekday) {
  // Stepping a weekdays task through a year visits every Monday to Friday.
  CivilMinute task{2031, 1, 1, 7, 30};
  // Counts days beside the task, so the expected date does not come from nextOccurrence.
  int64_t day = daysFromCivil(2031, 1, 1);
  while (task.year == 2031) {
    const std::optional<CivilMinute> next = nextOccurrence(RepeatRule::Weekdays, task, task);
    ASSERT_TRUE(next.has_value());
    // Steps at least one day and then over Saturday (6) and Sunday (0): from Friday 3 January it
    // passes the 4th and 5th and stops on Monday the 6th.
    do {
      ++day;
    } while (weekdayFromDays(day) == 0 || weekdayFromDays(day) == 6);
    // Ends the test at the first mismatch, since later rounds would start from a wrong minute.
    ASSERT_EQ(*next, civilFromDays(day, 7, 30)) << "after " << task;
    task = *next;
  }
}

TEST(NextOccurrence, NoneForNoRuleInvalidFieldsOrPastYear9999) {
  const CivilMinute after{2031, 7, 20, 11, 22};
  // Each row breaks one field: a day the month lacks, month 13 or 0, day 0, hour 24, minute 60 or
  // year 0.
  const CivilMinute invalid[] = {
      {2031, 4, 31, 8, 0}, {2031, 2, 29, 8, 0},  {2031, 13, 1, 8, 0},  {2031, 0, 10, 8, 0},
      {2031, 7, 0, 8, 0},  {2031, 7, 20, 24, 0}, {2031, 7, 20, 8, 60}, {0, 7, 20, 8, 0},
  };
  for (RepeatRule rule : kAllRules) {
    SCOPED_TRACE(repeatRuleName(rule));
    for (const CivilMinute& task : invalid)
      EXPECT_FALSE(nextOccurrence(rule, task, after).has_value()) << task;
    // The checked minute has to be valid as well; here the task is fine and hour 25 rules out a
    // result.
    EXPECT_FALSE(nextOccurrence(rule, {2031, 7, 1, 8, 0}, {2031, 7, 20, 25, 0}).has_value());
  }
  EXPECT_FALSE(nextOccurrence(RepeatRule::None, {2031, 7, 1, 8, 0}, after).has_value());
  EXPECT_FALSE(nextOccurrence(RepeatRule::Daily, {9999, 12, 31, 8, 0}, {9999, 12, 31, 8, 0}));
  // The year 10000 would be a leap year, so it is the limit of 9999 that leaves this without a
  // result.
  EXPECT_FALSE(nextOccurrence(RepeatRule::Yearly, {9996, 2, 29, 8, 0}, {9996, 2, 29, 8, 0}));
}

TEST(TaskMinute, MovingATaskSetsItsFieldsAndKey) {
  Task task(true, PopupWindow, CivilMinute{2031, 7, 20, 11, 47}, "Tea", "", "");
  EXPECT_EQ(task.when(), (CivilMinute{2031, 7, 20, 11, 47}));
  task.moveTo({2032, 2, 29, 7, 5});
  EXPECT_EQ(task.when(), (CivilMinute{2032, 2, 29, 7, 5}));
  // The key has to equal that of a task created at the new minute. That task has no text, so the
  // key may not depend on it.
  EXPECT_EQ(task.timeKey(),
            Task(true, PopupWindow, CivilMinute{2032, 2, 29, 7, 5}, "", "", "").timeKey());
  EXPECT_TRUE(task.active());
  EXPECT_STREQ(task.text(), "Tea");
}
