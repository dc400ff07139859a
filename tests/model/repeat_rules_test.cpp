// The rules beyond the five words: hourly, every N units, weekday lists and
// an end date; how they read, how they are written, and where they fall.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/civil_minute_print.h"
#include "model/local_time.h"
#include "model/occurrence.h"
#include "model/process_zone.h"
#include "model/rule_grammar.h"
#include "model/row_format.h"
#include "model/schedule_command.h"

namespace {

// Sunday 2031-07-20 11:22.
const LocalNow kSunday{{2031, 7, 20, 11, 22}};

// One bit stands for each weekday, from Sunday at bit 0 to Saturday at bit 6, so Monday, Wednesday
// and Friday together make 2 + 8 + 32 = 42. A mask keeps no order: "fri,mon,wed" and "mon,wed,fri"
// give the same one.
constexpr uint8_t kMon = 1 << 1, kWed = 1 << 3, kFri = 1 << 5, kSat = 1 << 6, kSun = 1 << 0;

// The rule comes in by value and the changed copy goes out, so a constant such as
// RepeatRule::Daily can be passed. The end date is held as a day number, and that day still
// belongs to the rule.
RepeatRule until(RepeatRule rule, int year, int month, int day) {
  rule.untilDay = daysFromCivil(year, month, day);
  return rule;
}

}  // namespace

// Each row is read once as typed and once in its stored form, and both readings must give the same
// rule. If they differed, a rule would change its meaning when its stored text was read again.
TEST(RepeatRuleText, EveryFormReadsAndIsStoredWithOneBlankBetweenItsWords) {
  struct Case {
    const char* text;
    RepeatRule rule;
    // The text is checked apart from the rule because the rule cannot give it back: "every day"
    // and "every 1 days" are equal as rules but are stored as two different texts.
    const char* stored;
  };
  // A count left out of makeRule is 1, so "every day" and "every 1 days" share one expected rule.
  // A weekday list also has the count 1 and carries its days in the mask. The end date 2032-02-29
  // is a real one, since 2032 is a leap year.
  const Case cases[] = {
      {"hourly", RepeatRule::Hourly, "hourly"},
      {"every minute", makeRule(RepeatKind::EveryMinutes), "every minute"},
      {"every hour", makeRule(RepeatKind::EveryHours), "every hour"},
      {"every day", makeRule(RepeatKind::EveryDays), "every day"},
      {"every week", makeRule(RepeatKind::EveryWeeks), "every week"},
      {"every month", makeRule(RepeatKind::EveryMonths), "every month"},
      {"every year", makeRule(RepeatKind::EveryYears), "every year"},
      {"every 1 days", makeRule(RepeatKind::EveryDays), "every 1 days"},
      {"every 45 minutes", makeRule(RepeatKind::EveryMinutes, 45), "every 45 minutes"},
      {"every 999 hours", makeRule(RepeatKind::EveryHours, 999), "every 999 hours"},
      {"every   2\tweeks", makeRule(RepeatKind::EveryWeeks, 2), "every 2 weeks"},
      {"every 999 months", makeRule(RepeatKind::EveryMonths, 999), "every 999 months"},
      {"every 99 years", makeRule(RepeatKind::EveryYears, 99), "every 99 years"},
      {"fri,mon,wed", makeRule(RepeatKind::WeekdayList, 1, kMon | kWed | kFri), "fri,mon,wed"},
      {"sun", makeRule(RepeatKind::WeekdayList, 1, kSun), "sun"},
      {"sat,sun", makeRule(RepeatKind::WeekdayList, 1, kSat | kSun), "sat,sun"},
      {"daily until 2031-12-31", until(RepeatRule::Daily, 2031, 12, 31), "daily until 2031-12-31"},
      {"every 2 weeks  until 2032-02-29", until(makeRule(RepeatKind::EveryWeeks, 2), 2032, 2, 29),
       "every 2 weeks until 2032-02-29"},
      {"mon,wed,fri until 2031-08-01",
       until(makeRule(RepeatKind::WeekdayList, 1, kMon | kWed | kFri), 2031, 8, 1),
       "mon,wed,fri until 2031-08-01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<RepeatRule> rule = parseRepeatRule(c.text);
    // The lines below dereference the optional, so an unread rule has to stop here. ASSERT leaves
    // the whole test, not just this row, and the message then shows what the grammar objected to.
    ASSERT_TRUE(rule.has_value()) << ruleProblem(c.text);
    EXPECT_TRUE(*rule == c.rule);
    EXPECT_EQ(ruleProblem(c.text), "");
    // Storing changes blanks and nothing else: "every   2\tweeks" becomes "every 2 weeks", while
    // the order of the weekdays and a written count of 1 stay as typed.
    EXPECT_EQ(singleSpaced(c.text), c.stored);
    EXPECT_TRUE(parseRepeatRule(c.stored) == *rule) << "the stored form reads back";
  }
  EXPECT_EQ(singleSpaced("every \t 2   weeks"), "every 2 weeks");
}

// parseRepeatRule and ruleProblem must agree on each text here: no rule from the one, and from the
// other the exact reason.
TEST(RepeatRuleText, EachErrorSaysWhatIsWrong) {
  // A problem begins with a colon or a full stop because it is the tail of a sentence. The
  // schedule command puts it straight after words such as: The rule "every" cannot be read.
  const std::string units = ": write every N minutes, hours, days, weeks, months or years.";
  const std::string list =
      ": a list of weekdays names mon, tue, wed, thu, fri, sat or sun, each once, separated by "
      "commas without blanks.";
  const std::string date = ": the date after until must be written YYYY-MM-DD and exist.";
  struct Case {
    const char* text;
    std::string problem;  // "." alone: the list of every rule follows
  };
  // The first thing wrong decides the message. "every 02 days" fails on its count, as a leading
  // zero is refused, and "every 2 day" on its unit, as the singular goes with a count of 1.
  // "mon,,wed" is judged as a list because of its commas, whereas "mon wed" has none and gets the
  // general message. Capitals and blanks at either end matter too, so "Hourly" and " hourly" are
  // both refused.
  const std::vector<Case> cases = {
      {"every 0 days", ": N must be a whole number from 1 to 999 for days."},
      {"every 1000 minutes", ": N must be a whole number from 1 to 999 for minutes."},
      {"every 100 years", ": N must be a whole number from 1 to 99 for years."},
      {"every 02 days", ": N must be a whole number from 1 to 999 for days."},
      {"every -1 hours", ": N must be a whole number from 1 to 999 for hours."},
      {"every 2 day", units},
      {"every days", units},
      {"every 2", units},
      {"every", units},
      {"every 2 fortnights", units},
      {"every 2 weeks on friday", units},
      {"mon,mon", list},
      {"mon,,wed", list},
      {"mon,wed,", list},
      {"Mon,Wed", list},
      {"mon,tuesday", list},
      {"mon wed", "."},
      {"daily until 2031-02-30", date},
      {"daily until 2031-2-3", date},
      {"until 2031-12-31", ": until must follow a rule."},
      {"none until 2031-12-31", ": none takes no end date."},
      {"daily until", "."},
      {"Hourly", "."},
      {" hourly", "."},
      {"hourly ", "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(parseRepeatRule(c.text).has_value());
    const std::string problem = ruleProblem(c.text);
    // The general message is put together from ruleForms(), so the list of rules is not written
    // out a second time here and cannot drift from the grammar's own.
    if (c.problem == ".")
      EXPECT_EQ(problem, std::string(". The rules are none, ") + ruleForms() + ".");
    else
      EXPECT_EQ(problem, c.problem);
  }
}

// The placeholder $e has to give the text handed to setRepeat. Its days come out as typed, Friday
// before Monday, an order that the weekday mask could not supply.
TEST(RepeatRuleText, RowPlaceholderShowsTheRuleAsStored) {
  Task task(true, PopupWindow, CivilMinute{2031, 7, 21, 7, 30}, "Gym", "", "");
  task.setRepeat("fri,mon until 2031-12-31");
  EXPECT_EQ(formatRow("$h:$i $t ($e)", task), "07:30 Gym (fri,mon until 2031-12-31)");
}

// The occurrences form a series that starts at the task's minute and moves on by the rule. The
// answer is the first one strictly later than the bound, which need not be one step from the task.
TEST(NextOccurrence, EveryRuleFromATableOfDates) {
  struct Case {
    const char* rule;
    // The start of the series fixes the time of day and also the phase of a counted rule: "every 3
    // days" counts its threes from this date, not from the bound.
    CivilMinute task;
    // The bound is exclusive. With a task at 08:00 and a bound of the same 08:00, the answer is
    // the following occurrence and not the task's own minute.
    CivilMinute after;
    // Empty means that no occurrence follows, because the end date has passed or the next date
    // would lie beyond the year 9999. In the rows the outer braces make the optional and the inner
    // ones the minute.
    std::optional<CivilMinute> next;
  };
  // From 31 December "every 2 months" tries February, April and June, which have no 31st, and
  // lands on 31 August. From 29 February 2028 "every 3 years" passes 2031, 2034 and 2037 and stops
  // at 2040. In the stale rows the gap of 365 days is 525600 minutes: 5 divides it, so 11:22
  // itself is an occurrence, but 7 does not, and 75086 steps make 525602 minutes, which is 11:24.
  const Case cases[] = {
      // Days and weeks at the same wall time, over month and year ends.
      {"every day", {2031, 7, 20, 11, 47}, {2031, 7, 20, 11, 47}, {{2031, 7, 21, 11, 47}}},
      {"every 3 days", {2031, 12, 30, 8, 0}, {2031, 12, 30, 8, 0}, {{2032, 1, 2, 8, 0}}},
      {"every 2 days", {2032, 2, 28, 8, 0}, {2032, 2, 28, 8, 0}, {{2032, 3, 1, 8, 0}}},
      {"every 999 days", {2031, 1, 1, 8, 0}, {2031, 1, 1, 8, 0}, {{2033, 9, 26, 8, 0}}},
      {"every 2 weeks", {2031, 12, 25, 6, 0}, {2031, 12, 25, 6, 0}, {{2032, 1, 8, 6, 0}}},
      {"every 999 weeks", {2031, 1, 1, 8, 0}, {2031, 1, 1, 8, 0}, {{2050, 2, 23, 8, 0}}},
      // Months skip those that lack the day; years wait for 29 February.
      {"every month", {2031, 1, 31, 9, 0}, {2031, 1, 31, 9, 0}, {{2031, 3, 31, 9, 0}}},
      {"every 2 months", {2031, 12, 31, 9, 0}, {2031, 12, 31, 9, 0}, {{2032, 8, 31, 9, 0}}},
      {"every 3 months", {2031, 11, 30, 9, 0}, {2031, 11, 30, 9, 0}, {{2032, 5, 30, 9, 0}}},
      {"every 999 months", {2031, 1, 15, 9, 0}, {2031, 1, 15, 9, 0}, {{2114, 4, 15, 9, 0}}},
      {"every 12 months", {2028, 2, 29, 9, 0}, {2028, 2, 29, 9, 0}, {{2032, 2, 29, 9, 0}}},
      {"every year", {2024, 2, 29, 8, 0}, {2024, 2, 29, 8, 0}, {{2028, 2, 29, 8, 0}}},
      {"every 3 years", {2028, 2, 29, 8, 0}, {2028, 2, 29, 8, 0}, {{2040, 2, 29, 8, 0}}},
      {"every 99 years", {2031, 7, 20, 8, 0}, {2031, 7, 20, 8, 0}, {{2130, 7, 20, 8, 0}}},
      {"every 2 years", {2031, 12, 31, 23, 59}, {2031, 12, 31, 23, 59}, {{2033, 12, 31, 23, 59}}},
      // Weekday lists, from Friday 2031-07-18 and Sunday 2031-07-20.
      {"mon,wed,fri", {2031, 7, 18, 7, 0}, {2031, 7, 18, 7, 0}, {{2031, 7, 21, 7, 0}}},
      {"fri,mon", {2031, 7, 21, 7, 0}, {2031, 7, 21, 7, 0}, {{2031, 7, 25, 7, 0}}},
      {"sat,sun", {2031, 7, 18, 7, 0}, {2031, 7, 18, 7, 0}, {{2031, 7, 19, 7, 0}}},
      {"sun", {2031, 7, 20, 7, 0}, {2031, 7, 20, 7, 0}, {{2031, 7, 27, 7, 0}}},
      {"mon,wed,fri", {2031, 12, 31, 7, 0}, {2031, 12, 31, 7, 0}, {{2032, 1, 2, 7, 0}}},
      // Elapsed time at its limits, and hourly.
      {"hourly", {2031, 7, 20, 23, 30}, {2031, 7, 20, 23, 30}, {{2031, 7, 21, 0, 30}}},
      {"every minute", {2031, 12, 31, 23, 59}, {2031, 12, 31, 23, 59}, {{2032, 1, 1, 0, 0}}},
      {"every 999 minutes", {2031, 7, 20, 0, 0}, {2031, 7, 20, 0, 0}, {{2031, 7, 20, 16, 39}}},
      {"every 999 hours", {2031, 7, 20, 0, 0}, {2031, 7, 20, 0, 0}, {{2031, 8, 30, 15, 0}}},
      // An end date: the occurrence on it comes, the one after it does not.
      {"daily until 2031-07-21", {2031, 7, 20, 8, 0}, {2031, 7, 20, 8, 0}, {{2031, 7, 21, 8, 0}}},
      {"daily until 2031-07-20", {2031, 7, 20, 8, 0}, {2031, 7, 20, 8, 0}, std::nullopt},
      {"every 2 weeks until 2031-08-03",
       {2031, 7, 20, 9, 0},
       {2031, 7, 20, 9, 0},
       {{2031, 8, 3, 9, 0}}},
      {"every 2 weeks until 2031-08-02", {2031, 7, 20, 9, 0}, {2031, 7, 20, 9, 0}, std::nullopt},
      {"every 45 minutes until 2031-07-20",
       {2031, 7, 20, 23, 30},
       {2031, 7, 20, 23, 30},
       std::nullopt},
      {"hourly until 2031-07-21",
       {2031, 7, 20, 23, 30},
       {2031, 7, 20, 23, 30},
       {{2031, 7, 21, 0, 30}}},
      {"mon,wed until 2031-07-22", {2031, 7, 21, 7, 0}, {2031, 7, 21, 7, 0}, std::nullopt},
      {"monthly until 2031-03-31", {2031, 1, 31, 9, 0}, {2031, 1, 31, 9, 0}, {{2031, 3, 31, 9, 0}}},
      // Past the year 9999.
      {"every 2 years", {9998, 1, 1, 8, 0}, {9998, 1, 1, 8, 0}, std::nullopt},
      {"every 999 months", {9990, 1, 1, 8, 0}, {9990, 1, 1, 8, 0}, std::nullopt},
      {"every 999 hours", {9999, 12, 1, 8, 0}, {9999, 12, 1, 8, 0}, std::nullopt},
      // Stale: the first occurrence after the minute before the checked one,
      // in one step however long the gap.
      {"every 5 minutes", {2030, 7, 20, 11, 22}, {2031, 7, 20, 11, 21}, {{2031, 7, 20, 11, 22}}},
      {"every 7 minutes", {2030, 7, 20, 11, 22}, {2031, 7, 20, 11, 21}, {{2031, 7, 20, 11, 24}}},
      {"every 3 days", {2001, 1, 1, 7, 30}, {2031, 7, 20, 11, 22}, {{2031, 7, 23, 7, 30}}},
      {"every 5 months", {2001, 1, 31, 7, 30}, {2031, 7, 20, 11, 22}, {{2033, 7, 31, 7, 30}}},
      {"sat", {2001, 1, 1, 7, 30}, {2031, 7, 20, 11, 22}, {{2031, 7, 26, 7, 30}}},
  };
  // The stale "every 3 days" row shows why the time of day counts: 2031-07-20 is exactly 3719
  // steps from 2001-01-01, but its 07:30 lies before the bound's 11:22, so the answer is 23 July.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rule << " task " << c.task << " after " << c.after);
    const std::optional<RepeatRule> rule = parseRepeatRule(c.rule);
    ASSERT_TRUE(rule.has_value());
    const std::optional<CivilMinute> next = nextOccurrence(*rule, c.task, c.after);
    // Whole optionals are compared, so an expected end of the series matches an empty result only,
    // and an unexpected empty result fails without being dereferenced.
    EXPECT_EQ(next, c.next);
  }
}

// A date or time that does not exist must give an empty result, whether it stands in the task or
// in the bound. It must not be rolled over into a real minute, such as 31 April into 1 May.
TEST(NextOccurrence, NewRulesGiveNothingForFieldsThatAreNoMinute) {
  for (const char* text : {"hourly", "every 5 minutes", "every 2 weeks", "every 3 months",
                           "every 2 years", "mon,fri", "daily until 2031-12-31"}) {
    SCOPED_TRACE(text);
    // The optional is dereferenced unchecked, so each text in the list above has to be a rule that
    // can be read.
    const RepeatRule rule = *parseRepeatRule(text);
    // April has 30 days, so the day is wrong although it would be in range for other months.
    EXPECT_FALSE(nextOccurrence(rule, {2031, 4, 31, 8, 0}, kSunday.minute).has_value());
    // Hours end at 23; 24:00 is not taken as midnight of the next day.
    EXPECT_FALSE(nextOccurrence(rule, {2031, 7, 20, 24, 0}, kSunday.minute).has_value());
    // Here the task is a real minute and the bound is not, which shows that the bound is checked
    // as well.
    EXPECT_FALSE(nextOccurrence(rule, {2031, 7, 1, 8, 0}, {2031, 7, 20, 8, 60}).has_value());
  }
}

// The test suite runs in Europe/Berlin; this test runs once more in
// Australia/Sydney (a CTest entry of its own), where daylight saving begins
// in October and ends in April.
TEST(RepeatAcrossDaylightSaving, ElapsedRulesKeepTheirRhythmAndTheOthersTheWallTime) {
  // A row holds for one zone only, since the same wall times lie a different number of minutes
  // apart elsewhere.
  struct Case {
    const char* zone;
    const char* rule;
    CivilMinute task;
    CivilMinute after;
    CivilMinute next;
  };
  // Minutes and hours count real time. From 12:00 on 29 March to 12:00 on 30 March Berlin passes
  // 23 hours, or 1380 minutes; the next multiple of 90 is 1440, so the answer is 13:00. Sydney's
  // day from 5 to 6 April has 25 hours, or 1500 minutes; the next multiple is 1530, so 12:30.
  // Days, weekdays and months keep the clock's reading instead, and "mon,sun" even gives 02:30 on
  // 30 March, a minute that Berlin skips.
  const Case cases[] = {
      // Berlin: 2031-03-30 02:00 becomes 03:00; 2031-10-26 03:00 becomes 02:00.
      {"Europe/Berlin", "hourly", {2031, 3, 30, 1, 30}, {2031, 3, 30, 1, 30}, {2031, 3, 30, 3, 30}},
      {"Europe/Berlin",
       "every 45 minutes",
       {2031, 3, 30, 1, 30},
       {2031, 3, 30, 1, 30},
       {2031, 3, 30, 3, 15}},
      {"Europe/Berlin",
       "every 2 hours",
       {2031, 3, 30, 1, 30},
       {2031, 3, 30, 1, 30},
       {2031, 3, 30, 4, 30}},
      {"Europe/Berlin",
       "every 90 minutes",
       {2031, 3, 29, 12, 0},
       {2031, 3, 30, 12, 0},
       {2031, 3, 30, 13, 0}},
      {"Europe/Berlin",
       "every day",
       {2031, 3, 29, 12, 0},
       {2031, 3, 29, 12, 0},
       {2031, 3, 30, 12, 0}},
      {"Europe/Berlin",
       "mon,sun",
       {2031, 3, 24, 2, 30},
       {2031, 3, 24, 2, 30},
       {2031, 3, 30, 2, 30}},
      {"Europe/Berlin",
       "hourly",
       {2031, 10, 26, 1, 30},
       {2031, 10, 26, 1, 30},
       {2031, 10, 26, 2, 30}},
      {"Europe/Berlin",
       "every 15 minutes",
       {2031, 10, 26, 1, 50},
       {2031, 10, 26, 1, 50},
       {2031, 10, 26, 2, 5}},
      {"Europe/Berlin",
       "hourly",
       {2031, 10, 26, 2, 30},
       {2031, 10, 26, 2, 30},
       {2031, 10, 26, 3, 30}},
      {"Europe/Berlin",
       "hourly",
       {2031, 10, 25, 12, 0},
       {2031, 10, 26, 12, 0},
       {2031, 10, 26, 13, 0}},
      {"Europe/Berlin",
       "every week",
       {2031, 10, 19, 12, 0},
       {2031, 10, 19, 12, 0},
       {2031, 10, 26, 12, 0}},
      // Sydney: 2031-10-05 02:00 becomes 03:00; 2031-04-06 03:00 becomes 02:00.
      {"Australia/Sydney",
       "hourly",
       {2031, 10, 5, 1, 30},
       {2031, 10, 5, 1, 30},
       {2031, 10, 5, 3, 30}},
      {"Australia/Sydney",
       "every 90 minutes",
       {2031, 10, 4, 12, 0},
       {2031, 10, 5, 12, 0},
       {2031, 10, 5, 13, 0}},
      {"Australia/Sydney",
       "every day",
       {2031, 10, 4, 12, 0},
       {2031, 10, 4, 12, 0},
       {2031, 10, 5, 12, 0}},
      {"Australia/Sydney", "hourly", {2031, 4, 6, 1, 30}, {2031, 4, 6, 1, 30}, {2031, 4, 6, 2, 30}},
      {"Australia/Sydney",
       "every 90 minutes",
       {2031, 4, 5, 12, 0},
       {2031, 4, 6, 12, 0},
       {2031, 4, 6, 12, 30}},
      {"Australia/Sydney",
       "every 2 months",
       {2031, 2, 6, 12, 0},
       {2031, 2, 6, 12, 0},
       {2031, 4, 6, 12, 0}},
  };
  const std::string zone = processZone();
  // Counts the rows that were really checked, so that a run in which none applies can be told from
  // one that passed.
  int run = 0;
  for (const Case& c : cases) {
    if (zone != c.zone)
      continue;
    ++run;
    SCOPED_TRACE(::testing::Message() << c.zone << " " << c.rule << " task " << c.task);
    // Where the clock goes back, two real minutes share the reading 02:30. The answer must still
    // be a later reading than the bound, so "hourly" goes from 02:30 to 03:30 and does not give
    // 02:30 again.
    const std::optional<CivilMinute> next =
        nextOccurrence(*parseRepeatRule(c.rule), c.task, c.after);
    // The expected minute is wrapped in an optional so that an empty result shows up as a plain
    // mismatch.
    EXPECT_EQ(next, std::optional<CivilMinute>(c.next));
  }
  // In a zone without rows the loop checks nothing, and without this the test would count as
  // passed.
  if (run == 0)
    GTEST_SKIP() << "no cases for the process's zone";
}

// The start is worked out from kSunday, 11:22. "+45" gives 12:07, and 07:00 has already gone by
// that day. A weekday list then moves the start to the first listed day, whatever the order of the
// names: "fri,wed" starts on Wednesday 23 July.
TEST(ScheduleCommand, TakesEveryRuleAndMovesAWeekdayListToItsFirstDay) {
  struct Case {
    const char* line;
    CivilMinute when;
    const char* rule;
    const char* text;
  };
  // The type word ends the rule, so in "every minute popup until it stops" the word until belongs
  // to the text and sets no end date. In "+5 sat until 2031-12-31" the start moves from Sunday
  // 11:27 to Saturday 26 July at the same time of day.
  const Case cases[] = {
      {"07:00 mon,wed,fri popup Gym", {2031, 7, 21, 7, 0}, "mon,wed,fri", "Gym"},
      {"07:00 fri,wed popup Gym", {2031, 7, 23, 7, 0}, "fri,wed", "Gym"},
      {"+45 every 45 minutes popup Stand up", {2031, 7, 20, 12, 7}, "every 45 minutes", "Stand up"},
      {"2031-08-01 09:00 every 2 weeks until 2031-12-31 popup Pay the rent",
       {2031, 8, 1, 9, 0},
       "every 2 weeks until 2031-12-31",
       "Pay the rent"},
      {"+5 every  2\tdays  until  2031-12-31 logoff",
       {2031, 7, 20, 11, 27},
       "every 2 days until 2031-12-31",
       ""},
      {"+5 hourly popup drink water", {2031, 7, 20, 11, 27}, "hourly", "drink water"},
      {"+5 every minute popup until it stops",
       {2031, 7, 20, 11, 27},
       "every minute",
       "until it stops"},
      {"+5 daily until 2031-07-31 popup x", {2031, 7, 20, 11, 27}, "daily until 2031-07-31", "x"},
      {"+5 sat until 2031-12-31 popup x", {2031, 7, 26, 11, 27}, "sat until 2031-12-31", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ScheduleParse parse = parseScheduleCommand(c.line, kSunday);
    ASSERT_TRUE(parse.task.has_value()) << parse.error.message;
    EXPECT_EQ(parse.task->when, c.when);
    EXPECT_EQ(parse.task->ruleText, c.rule);
    // The rule kept in the task and the rule read from its text must be equal, or the task would
    // show one rule and follow another.
    EXPECT_TRUE(parse.task->rule == *parseRepeatRule(c.rule));
    EXPECT_EQ(parse.task->text, c.text);
  }
  // For run, the first word after the type is the program and what follows it becomes the
  // parameters, also when a rule of several words stands before the type.
  const ScheduleParse run = parseScheduleCommand("+5 every 2 weeks run C:\\b.exe -q", kSunday);
  ASSERT_TRUE(run.task.has_value());
  EXPECT_EQ(run.task->program, "C:\\b.exe");
  EXPECT_EQ(run.task->params, "-q");
}

// The error names the part at fault and quotes just the words taken for it. In "+5 every popup x"
// the type word stops the rule, so the quoted rule is "every" alone.
TEST(ScheduleCommand, AnUnreadableRuleNamesTheRulePart) {
  struct Case {
    const char* line;
    SchedulePart part;
    std::string message;
  };
  const std::string units = ": write every N minutes, hours, days, weeks, months or years.";
  // Once a rule has been read in full, the fault lies with the next part: "+5 every 2 days" lacks
  // its type, and "teleport" is quoted as a type, not as a further word of the rule.
  const Case cases[] = {
      {"+5 every 0 days popup x", SchedulePart::Rule,
       "The rule \"every 0 days\" cannot be read: N must be a whole number from 1 to 999 for "
       "days."},
      {"+5 every 100 years popup x", SchedulePart::Rule,
       "The rule \"every 100 years\" cannot be read: N must be a whole number from 1 to 99 for "
       "years."},
      {"+5 every popup x", SchedulePart::Rule, "The rule \"every\" cannot be read" + units},
      {"+5 every 2 popup x", SchedulePart::Rule, "The rule \"every 2\" cannot be read" + units},
      {"+5 mon,mon popup x", SchedulePart::Rule,
       "The rule \"mon,mon\" cannot be read: a list of weekdays names mon, tue, wed, thu, fri, "
       "sat or sun, each once, separated by commas without blanks."},
      {"+5 daily until 2031-13-01 popup x", SchedulePart::Rule,
       "The rule \"daily until 2031-13-01\" cannot be read: the date after until must be "
       "written YYYY-MM-DD and exist."},
      {"+5 fortnightly until 2031-12-31 popup x", SchedulePart::Rule,
       std::string("The rule \"fortnightly until 2031-12-31\" cannot be read. The rules are "
                   "none, ") +
           ruleForms() + "."},
      {"+5 every 2 days", SchedulePart::Type,
       "The type is missing. The types are popup, run, logoff, restart, suspend, shutdown."},
      {"+5 every 2 days teleport", SchedulePart::Type,
       "The type \"teleport\" cannot be read. The types are popup, run, logoff, restart, "
       "suspend, shutdown."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ScheduleParse parse = parseScheduleCommand(c.line, kSunday);
    ASSERT_FALSE(parse.task.has_value());
    EXPECT_EQ(parse.error.part, c.part);
    EXPECT_EQ(parse.error.message, c.message);
  }
}

// nextOccurrence takes its bound either as a plain minute or as an OccurrenceBound that many calls
// share. Both ways must give the same answer, also at minutes that the clock skips or shows twice.
TEST(NextOccurrence, OneBoundServesEveryTaskOfACheckAsABoundOfItsOwnWould) {
  // Berlin skips 2031-03-30 02:30 and shows 2031-10-26 02:30 twice.
  const CivilMinute bounds[] = {{2031, 7, 20, 11, 21}, {2031, 3, 30, 2, 30}, {2031, 10, 26, 2, 30}};
  // The list mixes rules that count real time with rules that keep the wall time, so one shared
  // bound has to serve both kinds in turn.
  const char* const rules[] = {"daily", "every 45 minutes", "hourly", "every 3 hours", "mon,fri"};
  for (const CivilMinute& after : bounds) {
    // A task still to come first: it steps from its own minute, and must
    // leave the bound's reading as it found it.
    const CivilMinute tasks[] = {addWallMinutes(after, 100),
                                 addWallMinutes(after, -10),
                                 {2030, 1, 1, 0, 5},
                                 after,
                                 {2031, 3, 30, 1, 15}};
    // Made once per minute and used for 5 tasks times 5 rules. Moving it into the inner loops
    // would defeat the test, as anything one call left behind in it could no longer reach the
    // next.
    OccurrenceBound shared(after);
    for (const CivilMinute& task : tasks) {
      for (const char* text : rules) {
        SCOPED_TRACE(::testing::Message() << text << " task " << task << " after " << after);
        const RepeatRule rule = *parseRepeatRule(text);
        // The right-hand call is given the plain minute each time, so it cannot be influenced by
        // the earlier calls on the shared bound.
        EXPECT_EQ(nextOccurrence(rule, task, shared), nextOccurrence(rule, task, after));
      }
    }
    // After its 25 calls the bound must still name the minute it was made from.
    EXPECT_EQ(shared.minute(), after);
  }
}
