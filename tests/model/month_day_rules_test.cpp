// The rules of a month's day (last day, first mon), of times of the day
// (at), of a daily window (from ... to) and of a count (N times): how they
// read and are stored, where they fall, how the add command places them and
// how a minute check counts them down.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/civil_minute_print.h"
#include "model/minute_plan.h"
#include "model/occurrence.h"
#include "model/process_zone.h"
#include "model/rule_grammar.h"
#include "model/schedule_command.h"

namespace {

// Sunday 2031-07-20 11:22.
const LocalNow kSunday{{2031, 7, 20, 11, 22}};

// Chains nextOccurrence, feeding each result back as the next starting point. When the rule ends
// early the vector is shorter than count, which the caller's comparison then shows.
std::vector<CivilMinute> occurrencesAfter(const RepeatRule& rule, CivilMinute from, int count) {
  std::vector<CivilMinute> found;
  for (int i = 0; i < count; ++i) {
    // The first minute is the task's own, from which steps such as every 2 days are counted; the
    // second is the bound that the result must lie after. Here both are the same, as for a task
    // that has just fired.
    const std::optional<CivilMinute> next = nextOccurrence(rule, from, from);
    if (!next)
      break;
    found.push_back(*next);
    from = *next;
  }
  return found;
}

// An active popup task: a missed popup is reported, so in Notify mode it is retired and its count
// goes down.
Task ruled(const CivilMinute& when, const char* rule) {
  Task task(true, PopupWindow, when, "t", "", "");
  task.setRepeat(rule);
  return task;
}

}  // namespace

TEST(MonthDayAndTimeRules, EachReadsIsStoredAndFallsOnItsDays) {
  // The stored text is the form the reader returns: extra blanks dropped, the times after at
  // sorted and padded. The times of a window stay as typed, so 9:00 remains 9:00.
  struct Case {
    const char* text;
    const char* stored;
    CivilMinute start;  // the task's minute: its first occurrence
    std::vector<CivilMinute> next;
  };
  // The day is found afresh in each month: last day goes from 29 February 2032 to 31 March and
  // does not stick at 29. Monthly from 31 January passes over February and April, which have no
  // 31st. In the window of 45 minutes the step after 16:30 would be 17:15, past its end, so Friday
  // 25 July is followed by Monday 09:00. Hourly from 08:30 to 10:00 ends its day at 09:30 for the
  // same reason.
  const Case cases[] = {
      {"last  day",
       "last day",
       {2031, 7, 31, 9, 0},
       {{2031, 8, 31, 9, 0}, {2031, 9, 30, 9, 0}, {2031, 10, 31, 9, 0}}},
      {"last day", "last day", {2032, 1, 31, 9, 0}, {{2032, 2, 29, 9, 0}, {2032, 3, 31, 9, 0}}},
      {"first mon",
       "first mon",
       {2031, 7, 7, 7, 30},
       {{2031, 8, 4, 7, 30}, {2031, 9, 1, 7, 30}, {2031, 10, 6, 7, 30}}},
      {"fourth thu", "fourth thu", {2031, 7, 24, 8, 0}, {{2031, 8, 28, 8, 0}, {2031, 9, 25, 8, 0}}},
      {"last fri",
       "last fri",
       {2031, 7, 25, 17, 0},
       {{2031, 8, 29, 17, 0}, {2031, 9, 26, 17, 0}, {2031, 10, 31, 17, 0}}},
      {"second sun at 18:00,10:00",
       "second sun at 10:00,18:00",
       {2031, 8, 10, 10, 0},
       {{2031, 8, 10, 18, 0}, {2031, 9, 14, 10, 0}, {2031, 9, 14, 18, 0}}},
      {"daily at 20:00,8:00,13:00",
       "daily at 08:00,13:00,20:00",
       {2031, 7, 20, 13, 0},
       {{2031, 7, 20, 20, 0}, {2031, 7, 21, 8, 0}, {2031, 7, 21, 13, 0}}},
      {"weekdays at 09:00,14:00",
       "weekdays at 09:00,14:00",
       {2031, 7, 25, 14, 0},
       {{2031, 7, 28, 9, 0}, {2031, 7, 28, 14, 0}, {2031, 7, 29, 9, 0}}},
      {"mon,thu at 18:30",
       "mon,thu at 18:30",
       {2031, 7, 21, 18, 30},
       {{2031, 7, 24, 18, 30}, {2031, 7, 28, 18, 30}, {2031, 7, 31, 18, 30}}},
      {"every 2 days at 06:00,22:00",
       "every 2 days at 06:00,22:00",
       {2031, 7, 20, 22, 0},
       {{2031, 7, 22, 6, 0}, {2031, 7, 22, 22, 0}, {2031, 7, 24, 6, 0}}},
      {"monthly at 08:00,20:00",
       "monthly at 08:00,20:00",
       {2031, 1, 31, 20, 0},
       {{2031, 3, 31, 8, 0}, {2031, 3, 31, 20, 0}, {2031, 5, 31, 8, 0}}},
      {"last day at 23:59",
       "last day at 23:59",
       {2031, 6, 30, 23, 59},
       {{2031, 7, 31, 23, 59}, {2031, 8, 31, 23, 59}, {2031, 9, 30, 23, 59}}},
      {"every 45 minutes from 09:00 to 17:00 on weekdays",
       "every 45 minutes from 09:00 to 17:00 on weekdays",
       {2031, 7, 25, 16, 30},
       {{2031, 7, 28, 9, 0}, {2031, 7, 28, 9, 45}, {2031, 7, 28, 10, 30}}},
      {"hourly from 08:30 to 10:00",
       "hourly from 08:30 to 10:00",
       {2031, 7, 20, 9, 30},
       {{2031, 7, 21, 8, 30}, {2031, 7, 21, 9, 30}, {2031, 7, 22, 8, 30}}},
      {"every 2 hours from 9:00 to 17:00 on sun,sat",
       "every 2 hours from 9:00 to 17:00 on sun,sat",
       {2031, 7, 20, 17, 0},
       {{2031, 7, 26, 9, 0}, {2031, 7, 26, 11, 0}, {2031, 7, 26, 13, 0}}},
      // A count leaves the occurrences as they are; "1 times" is stored "1 time".
      {"every 2 hours 3 times",
       "every 2 hours 3 times",
       {2031, 7, 20, 12, 0},
       {{2031, 7, 20, 14, 0}, {2031, 7, 20, 16, 0}, {2031, 7, 20, 18, 0}}},
      {"last day 1 times",
       "last day 1 time",
       {2031, 7, 31, 9, 0},
       {{2031, 8, 31, 9, 0}, {2031, 9, 30, 9, 0}, {2031, 10, 31, 9, 0}}},
      {"daily at 08:00 2 times until 2031-07-22",
       "daily at 08:00 2 times until 2031-07-22",
       {2031, 7, 20, 8, 0},
       {{2031, 7, 21, 8, 0}, {2031, 7, 22, 8, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const RuleReading read = readRuleText(c.text);
    ASSERT_TRUE(read.rule.has_value()) << read.problem;
    EXPECT_EQ(read.text, c.stored);
    // The task keeps its rule as text and parses it again later, so the stored form must give the
    // very same rule.
    EXPECT_TRUE(parseRepeatRule(c.stored) == *read.rule) << "the stored form reads back";
    // firstOccurrence may return the minute it is given, while nextOccurrence goes beyond its
    // bound. Mixing them up would either skip the first firing or repeat the last one.
    EXPECT_EQ(firstOccurrence(*read.rule, c.start), std::optional<CivilMinute>(c.start));
    // The length of the expected list sets how many are asked for, so an end of the rule is not
    // covered by this line; the check after the loop does that.
    EXPECT_EQ(occurrencesAfter(*read.rule, c.start, static_cast<int>(c.next.size())), c.next);
  }
  // 22 July 20:00 is the last listed time on the until date. The next would be 08:00 on the 23rd,
  // past it.
  EXPECT_FALSE(nextOccurrence(*parseRepeatRule("daily at 08:00,20:00 until 2031-07-22"),
                              {2031, 7, 22, 20, 0}, {2031, 7, 22, 20, 0})
                   .has_value())
      << "none after the until date's last time";
}

TEST(MonthDayAndTimeRules, AnUnreadablePartIsNamedWithWhatIsWrong) {
  // The endings that several problems share, written out once. The messages are compared as whole
  // strings, so a change of wording in the rule reader has to be made here as well.
  const std::string time = "a time is HH:MM from 00:00 to 23:59.";
  const std::string count = "write N times with N a whole number from 1 to 999 (1 time).";
  const std::string days = "write on weekdays or on a list of weekdays such as mon,wed,fri.";
  struct Case {
    const char* text;
    std::string problem;
  };
  // Each problem quotes only the part that cannot be read, not the whole rule. Times are compared
  // by value and not by spelling, so 8:00 repeats 08:00. A window from 09:00 to 09:00 is refused
  // because its end must be later than its start, and 24:00 is refused as an end although hours
  // run up to it. A count must stand before until.
  const Case cases[] = {
      {"daily at 25:00", ": \"at 25:00\": " + time},
      {"daily at 08:60", ": \"at 08:60\": " + time},
      {"daily at 08:00,", ": \"at 08:00,\": " + time},
      {"daily at 8", ": \"at 8\": " + time},
      {"daily at 08:00,13:00,8:00", ": \"at 08:00,13:00,8:00\": each time is listed once."},
      {"daily at",
       ": \"at\": write at HH:MM or a list such as at 08:00,13:00,20:00, separated by commas "
       "without blanks."},
      {"hourly at 08:00",
       ": \"at 08:00\": at follows a rule of days: daily, weekdays, weekly, monthly, yearly, "
       "every N days, weeks, months or years, a list of weekdays, last day, or first to fourth "
       "or last and a weekday."},
      {"daily at 08:00 at 09:00", ": \"at 09:00\": this is no part of a rule."},
      {"daily from 09:00 to 17:00",
       ": \"from 09:00 to 17:00\": from ... to follows hourly or every N minutes or hours."},
      {"hourly from 17:00 to 09:00",
       ": \"from 17:00 to 09:00\": the window ends after it starts, on the same day."},
      {"hourly from 09:00 to 09:00",
       ": \"from 09:00 to 09:00\": the window ends after it starts, on the same day."},
      {"hourly from 09:00 17:00", ": \"from 09:00 17:00\": write from HH:MM to HH:MM."},
      {"hourly from 09:00 to 24:00", ": \"from 09:00 to 24:00\": " + time},
      {"hourly from 09:00 to 17:00 on fridays", ": \"on fridays\": " + days},
      {"hourly from 09:00 to 17:00 on", ": \"on\": " + days},
      {"hourly from 09:00 to 17:00 on mon x", ": \"x\": this is no part of a rule."},
      {"last week",
       ": \"last week\": write last day, or first, second, third, fourth or last and a weekday "
       "(mon to sun)."},
      {"first day",
       ": \"first day\": write last day, or first, second, third, fourth or last and a weekday "
       "(mon to sun)."},
      {"daily 0 times", ": \"0 times\": " + count},
      {"daily 1000 times", ": \"1000 times\": " + count},
      {"daily 2 time", ": \"2 time\": " + count},
      {"daily x times", ": \"x times\": " + count},
      {"3 times", ": \"3 times\": a count follows a rule."},
      {"none 3 times", ": \"3 times\": none takes no count."},
      {"daily until 2031-12-31 3 times", ": \"until 2031-12-31\": N times comes before until."},
      // What the older forms said before stays as it was.
      {"fifth mon", ". The rules are none, " + ruleForms() + "."},
      {"every 2 weeks on friday", ": write every N minutes, hours, days, weeks, months or years."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Both functions have to agree: a text that has a problem must not parse.
    EXPECT_FALSE(parseRepeatRule(c.text).has_value());
    EXPECT_EQ(ruleProblem(c.text), c.problem);
  }
  // Grows to "daily at 00:00,01:00," and so on up to "23:00,": 24 times with a comma left at the
  // end, ready for one more.
  std::string many = "daily at ";
  for (int hour = 0; hour < 24; ++hour)
    many += (hour < 10 ? "0" : "") + std::to_string(hour) + ":00,";
  // 23:30 would be the 25th time.
  EXPECT_FALSE(parseRepeatRule(many + "23:30").has_value());
  // Without the trailing comma, which would itself be an error, the 24 times are just accepted.
  EXPECT_EQ(parseRepeatRule(many.substr(0, many.size() - 1))->timeCount, 24);
  // The first 9 characters are "daily at ", so substr(9) leaves the bare list; the message quotes
  // it after "at " with the 25th time at its end.
  EXPECT_EQ(ruleProblem(many + "23:30"),
            ": \"at " + many.substr(9) + "23:30\": at lists at most 24 times.");
}

// The time written in the command is only the earliest start. The task is placed on the first
// occurrence at or after it, so a task never starts on a minute that its rule does not name.
TEST(MonthDayAndTimeRules, TheAddCommandTakesThemAndStartsAtTheFirstOccurrence) {
  // rest is what follows the popup or program: the text of a popup task, the parameters of a run
  // task.
  struct Case {
    const char* line;
    CivilMinute when;
    const char* rule;
    const char* rest;
  };
  // The clock stands at Sunday 11:22. First mon from 22 July gives 4 August, as July's first
  // Monday was the 7th. +1 gives 11:23, a listed time, which is taken as it is. +10 gives 11:32 on
  // a Sunday, so a window on weekdays opens on Monday at 09:00. In the daily window 12:00 is a
  // step, 09:00 plus 4 times 45 minutes, while 12:01 has to wait for 12:45.
  const Case cases[] = {
      {"2031-07-31 09:00 last day popup Rent", {2031, 7, 31, 9, 0}, "last day", "Rent"},
      {"2031-07-21 09:00 last day popup Rent", {2031, 7, 31, 9, 0}, "last day", "Rent"},
      {"2031-07-22 09:00 first mon popup x", {2031, 8, 4, 9, 0}, "first mon", "x"},
      {"+1h every 2 hours 10 times popup Drink",
       {2031, 7, 20, 12, 22},
       "every 2 hours 10 times",
       "Drink"},
      // 08:30 is tomorrow's: the first listed time from it on.
      {"08:30 daily at 20:00,08:00 popup x", {2031, 7, 21, 20, 0}, "daily at 08:00,20:00", "x"},
      {"+1 daily at 11:23 popup x", {2031, 7, 20, 11, 23}, "daily at 11:23", "x"},
      {"09:00 every 45 minutes from 09:00 to 17:00 on weekdays popup x",
       {2031, 7, 21, 9, 0},
       "every 45 minutes from 09:00 to 17:00 on weekdays",
       "x"},
      {"+10 every 45 minutes from 09:00 to 17:00 on weekdays popup x",
       {2031, 7, 21, 9, 0},
       "every 45 minutes from 09:00 to 17:00 on weekdays",
       "x"},
      {"12:00 every 45 minutes from 09:00 to 17:00 popup x",
       {2031, 7, 20, 12, 0},
       "every 45 minutes from 09:00 to 17:00",
       "x"},
      {"12:01 every 45 minutes from 09:00 to 17:00 popup x",
       {2031, 7, 20, 12, 45},
       "every 45 minutes from 09:00 to 17:00",
       "x"},
      {"+5 mon,thu at 18:30 3 times until 2031-12-31 run b.exe -q",
       {2031, 7, 21, 18, 30},
       "mon,thu at 18:30 3 times until 2031-12-31",
       "-q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The current time is passed in, so +5 or 08:30 give the same minute whenever the test runs.
    const ScheduleParse parse = parseScheduleCommand(c.line, kSunday);
    ASSERT_TRUE(parse.task.has_value()) << parse.error.message;
    EXPECT_EQ(parse.task->when, c.when);
    EXPECT_EQ(parse.task->ruleText, c.rule);
    EXPECT_EQ(parse.task->type == RunProgram ? parse.task->params : parse.task->text, c.rest);
  }
  const ScheduleParse none = parseScheduleCommand(
      "2031-07-21 09:00 last day until 2031-07-30 "
      "popup x",
      kSunday);
  // July's last day is the 31st, one day after the until date. The command is refused, since the
  // task could not fire even once.
  ASSERT_FALSE(none.task.has_value());
  EXPECT_EQ(none.error.message,
            "The rule \"last day until 2031-07-30\" cannot be used: it falls "
            "on no day on or before its until date.");
  const ScheduleParse wrong = parseScheduleCommand("+5 daily at 25:00 popup x", kSunday);
  ASSERT_FALSE(wrong.task.has_value());
  // The part tells a caller which piece of the line is wrong; the message wraps the same words
  // that ruleProblem gives for this rule.
  EXPECT_EQ(wrong.error.part, SchedulePart::Rule);
  EXPECT_EQ(wrong.error.message,
            "The rule \"daily at 25:00\" cannot be read: \"at 25:00\": a time is HH:MM from "
            "00:00 to 23:59.");

  // task.repeat moves the selected task to its first occurrence too.
  const RuleParse repeat = parseTaskRule("last fri  at 18:00", {2031, 7, 21, 9, 0}, kSunday.minute);
  ASSERT_TRUE(repeat.rule.has_value()) << repeat.error.message;
  // The double blank before at is gone from the text to be stored, as with the add command.
  EXPECT_EQ(repeat.text, "last fri at 18:00");
  // July's last Friday is the 25th, so the task leaves 21 July 09:00 and takes both the date and
  // the time from the rule.
  EXPECT_EQ(repeat.start, (CivilMinute{2031, 7, 25, 18, 0}));
}

// The count is kept nowhere but in the rule's text, so each firing has to write a new text back
// into the task.
TEST(MonthDayAndTimeRules, ACountGoesDownAtEachFiringAndTheLastMakesTheTaskInactive) {
  const CivilMinute checked{2031, 7, 20, 12, 0};
  struct Case {
    const char* rule;
    bool movesOn;
    const char* left;  // the rule the task keeps
  };
  // From 2 the text changes to "1 time", in the singular. The last firing leaves "1 time" standing
  // and does not write 0, which could not be read back. When the until date ends the rule first,
  // the count stays too: 5 remains 5.
  const Case cases[] = {
      {"every 2 hours 3 times", true, "every 2 hours 2 times"},
      {"every 2 hours 2 times", true, "every 2 hours 1 time"},
      {"every 2 hours 1 time", false, "every 2 hours 1 time"},
      {"daily at 12:00,18:00 12 times until 2031-12-31", true,
       "daily at 12:00,18:00 11 times until 2031-12-31"},
      {"daily 5 times until 2031-07-20", false, "daily 5 times until 2031-07-20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Task task = ruled(checked, c.rule);
    // autoDelete is on, and still a rule that has run out only makes the task inactive. A removal
    // would show in the next line, because applyRetirement leaves a removed task active.
    applyRetirement(task, retirementOf(task, checked, true));
    EXPECT_EQ(task.active(), c.movesOn);
    EXPECT_STREQ(task.repeat(), c.left);
    // A task that has ended keeps the minute of its last firing, so it is not later than the
    // check.
    EXPECT_EQ(task.when() > checked, c.movesOn);
  }

  // Ten firings of "3 times": three, then it stays inactive.
  Task task = ruled(checked, "every 2 hours 3 times");
  int fired = 0;
  // The limit of ten keeps the loop finite should the task fail to become inactive. Each round
  // retires the task at its own minute, as if it fired on time: 12:00, 14:00, 16:00.
  for (int i = 0; i < 10 && task.active(); ++i, ++fired)
    applyRetirement(task, retirementOf(task, task.when(), false));
  EXPECT_EQ(fired, 3);
  // The third firing was at 16:00; the task does not move to 18:00 when its count is used up.
  EXPECT_EQ(task.when(), (CivilMinute{2031, 7, 20, 16, 0}));
  EXPECT_STREQ(task.repeat(), "every 2 hours 1 time");
}

// The count goes down once for a report and once for a firing, but not for a mere move. A task
// that was missed and falls due again in the same check can therefore lose two.
TEST(MonthDayAndTimeRules, AMissedTaskCountsOneDownWhenReportedAndNoneWhenMovedOn) {
  const CivilMinute checked{2031, 7, 20, 12, 0};
  TaskList tasks;
  // Missed at 10:00; its next occurrence is the checked minute.
  tasks.append(ruled({2031, 7, 20, 10, 0}, "every 2 hours 3 times"));
  // Skip moves the task from 10:00 to 12:00 and leaves the count at 3; firing at 12:00 then makes
  // it 2.
  const MinutePlan skipped = planMinute(tasks, checked, MissedTasksMode::Skip, false);
  ASSERT_EQ(skipped.onTime.size(), 1u);
  EXPECT_STREQ(skipped.onTime[0].task.repeat(), "every 2 hours 2 times")
      << "moved on without firing, then fired once";
  const MinutePlan notified = planMinute(tasks, checked, MissedTasksMode::Notify, false);
  ASSERT_EQ(notified.missed.size(), 1u);
  // The retirement carries the new rule text along with the next minute, so whoever applies it
  // need not work out the count again.
  EXPECT_EQ(notified.missed[0].retirement.repeat, "every 2 hours 2 times");
  ASSERT_EQ(notified.onTime.size(), 1u);
  EXPECT_STREQ(notified.onTime[0].task.repeat(), "every 2 hours 1 time")
      << "reported once, then fired once";
  ASSERT_EQ(notified.due.size(), 1u);
  // The due retirement starts from the result of the missed one, 2, and not from the 3 still in
  // the list. Both must be applied in that order.
  EXPECT_EQ(notified.due[0].retirement.repeat, "every 2 hours 1 time");
}

// The tasks lie thirty years back, and each must get one move straight to its place, with no stop
// at the occurrences in between.
TEST(MonthDayAndTimeRules, AStaleTaskMovesOnInOneStepToItsFirstOccurrence) {
  const CivilMinute checked{2031, 7, 20, 11, 22};
  TaskList tasks;
  tasks.append(ruled({2001, 1, 1, 9, 0}, "first mon"));
  tasks.append(ruled({2001, 1, 31, 9, 0}, "last day at 08:00,20:00"));
  tasks.append(ruled({2001, 1, 1, 9, 0}, "every 45 minutes from 09:00 to 17:00 on weekdays"));
  tasks.append(ruled({2001, 1, 1, 9, 0}, "every 45 minutes from 09:00 to 17:00"));
  const MinutePlan plan = planMinute(tasks, checked, MissedTasksMode::Skip, false);
  ASSERT_EQ(plan.moves.size(), 4u);
  // July's first Monday, the 7th, has passed, so the next is 4 August.
  EXPECT_EQ(plan.moves[0].to, (CivilMinute{2031, 8, 4, 9, 0}));
  // 31 July is still to come, and the earlier of the two listed times is taken.
  EXPECT_EQ(plan.moves[1].to, (CivilMinute{2031, 7, 31, 8, 0}));
  // The check falls on a Sunday, so the window on weekdays waits for Monday's 09:00.
  EXPECT_EQ(plan.moves[2].to, (CivilMinute{2031, 7, 21, 9, 0}));
  // The steps from 09:00 are 09:45, 10:30, 11:15 and 12:00, and the last is the first one not
  // before 11:22.
  EXPECT_EQ(plan.moves[3].to, (CivilMinute{2031, 7, 20, 12, 0}));
  // The rule of a window depends on the bound alone: one bound serves all.
  OccurrenceBound shared(addWallMinutes(checked, -1));
  const RepeatRule window = *parseRepeatRule("every 45 minutes from 09:00 to 17:00");
  // The bound is 11:21, one minute before the check, so that an occurrence at the checked minute
  // itself would still count.
  EXPECT_EQ(nextOccurrence(window, {2031, 7, 20, 11, 15}, shared), plan.moves[3].to);
  // 16:30 lies after the bound. Its next step would be 17:15, outside the window, so it goes to
  // 09:00 of the next day.
  EXPECT_EQ(nextOccurrence(window, {2031, 7, 20, 16, 30}, shared), (CivilMinute{2031, 7, 21, 9, 0}))
      << "a task still to come steps on from its own minute";
  // 10:00 is no step of the window, yet the answer is again 12:00: steps are counted from the
  // window's start and not from the task, which would give 11:30. Asked after the 16:30 task, it
  // also shows that the bound's answer has not been altered by that call.
  EXPECT_EQ(nextOccurrence(window, {2031, 7, 20, 10, 0}, shared), plan.moves[3].to);
}

// Runs in Europe/Berlin, and once more in Australia/Sydney (model_tests_sydney).
TEST(RepeatAcrossDaylightSaving, TimesKeepTheWallClockAndWindowsCountRealMinutes) {
  struct Case {
    const char* zone;
    const char* rule;
    CivilMinute after;  // the task's minute too
    CivilMinute next;
  };
  // The window spans the hour in which either zone changes its clocks, so the steps on both sides
  // of the change are tested.
  const char* const window = "every 45 minutes from 01:00 to 04:00";
  // In spring the steps are 01:00, 01:45 and 03:30; the next, 04:15, is past the end, so the
  // following day begins at 01:00. In autumn 45 minutes after 02:30 is 02:15 of the second pass,
  // which is left out because a task's minute must go forward on the clock, and the step after it
  // is 03:00. Sydney's hourly window goes from 01:30 to 03:30 in one real hour, and an end that is
  // hit exactly still belongs to the window.
  const Case cases[] = {
      // Berlin: 2031-03-30 02:00 becomes 03:00; 2031-10-26 03:00 becomes 02:00.
      {"Europe/Berlin", "daily at 08:00,20:00", {2031, 3, 29, 20, 0}, {2031, 3, 30, 8, 0}},
      {"Europe/Berlin", "daily at 08:00,20:00", {2031, 10, 25, 20, 0}, {2031, 10, 26, 8, 0}},
      {"Europe/Berlin", "daily at 08:00,20:00", {2031, 10, 26, 8, 0}, {2031, 10, 26, 20, 0}},
      {"Europe/Berlin", "last sun at 12:00", {2031, 2, 23, 12, 0}, {2031, 3, 30, 12, 0}},
      {"Europe/Berlin", window, {2031, 3, 30, 1, 0}, {2031, 3, 30, 1, 45}},
      // 45 real minutes after 01:45 the clock shows 03:30.
      {"Europe/Berlin", window, {2031, 3, 30, 1, 45}, {2031, 3, 30, 3, 30}},
      {"Europe/Berlin", window, {2031, 3, 30, 3, 30}, {2031, 3, 31, 1, 0}},
      {"Europe/Berlin", window, {2031, 10, 26, 1, 45}, {2031, 10, 26, 2, 30}},
      // 02:15 of the second pass lies before 02:30 on the wall clock.
      {"Europe/Berlin", window, {2031, 10, 26, 2, 30}, {2031, 10, 26, 3, 0}},
      {"Europe/Berlin", window, {2031, 10, 26, 3, 45}, {2031, 10, 27, 1, 0}},
      // Sydney: 2031-10-05 02:00 becomes 03:00; 2031-04-06 03:00 becomes 02:00.
      {"Australia/Sydney", "daily at 08:00,20:00", {2031, 10, 4, 20, 0}, {2031, 10, 5, 8, 0}},
      {"Australia/Sydney", "first sun at 12:00", {2031, 9, 7, 12, 0}, {2031, 10, 5, 12, 0}},
      {"Australia/Sydney", window, {2031, 10, 5, 1, 45}, {2031, 10, 5, 3, 30}},
      {"Australia/Sydney",
       "hourly from 01:30 to 03:30 on sun",
       {2031, 10, 5, 1, 30},
       {2031, 10, 5, 3, 30}},
      {"Australia/Sydney", window, {2031, 4, 6, 2, 30}, {2031, 4, 6, 3, 0}},
      {"Australia/Sydney", window, {2031, 4, 6, 3, 45}, {2031, 4, 7, 1, 0}},
  };
  // The occurrences follow the zone of the process, so the rows for another zone would fail here
  // and are passed over.
  const std::string zone = processZone();
  int run = 0;
  for (const Case& c : cases) {
    if (zone != c.zone)
      continue;
    ++run;
    SCOPED_TRACE(::testing::Message() << c.zone << " " << c.rule << " after " << c.after);
    const std::optional<CivilMinute> next =
        nextOccurrence(*parseRepeatRule(c.rule), c.after, c.after);
    EXPECT_EQ(next, std::optional<CivilMinute>(c.next));
  }
  // Without this the test would pass in a third zone without having checked a single row; now it
  // is listed as skipped.
  if (run == 0)
    GTEST_SKIP() << "no cases for the process's zone";
}
