/*
 * Feeds command lines together with a fixed current minute to the schedule parser and checks
 * either the complete task or the part named in the error. A line is read from left to right as a
 * time, an optional rule, a type and the rest, which becomes text or a program with parameters.
 * Most accepted lines go through expectTask, which compares every field, and expectWhen narrows
 * that to the minute. The rule parsers used outside the command are checked against the same rules
 * and messages. The daylight saving cases hold only when the process runs in Berlin time.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/civil_minute_print.h"
#include "model/schedule_command.h"

namespace {

// Sunday 2031-07-20 11:22 (the seconds, 30, are dropped before parsing).
const LocalNow kSunday{{2031, 7, 20, 11, 22}};

// What a parsed line must give, in the order the tables fill it by position. Text belongs to the
// types other than run, and program and params to run, so the unused ones are expected to be
// empty.
struct Expected {
  CivilMinute when;
  RepeatRule rule;
  TaskType type;
  const char* text;
  const char* program;
  const char* params;
};

// The fatal assertion returns from this helper only, so a table that calls it in a loop still goes
// on to its next case.
void expectTask(const std::string& line, const LocalNow& now, const Expected& expected) {
  SCOPED_TRACE(::testing::Message() << "\"" << line << "\" at " << now.minute);
  // The task is read by reference out of this result, which therefore has to stay alive until the
  // last comparison.
  const ScheduleParse parse = parseScheduleCommand(line, now);
  ASSERT_TRUE(parse.task.has_value()) << parse.error.message;
  const ScheduledTask& task = *parse.task;
  EXPECT_EQ(task.when, expected.when);
  EXPECT_EQ(task.rule, expected.rule);
  EXPECT_EQ(task.type, expected.type);
  EXPECT_EQ(task.text, expected.text);
  EXPECT_EQ(task.program, expected.program);
  EXPECT_EQ(task.params, expected.params);
}

// Only the minute matters: a popup task without rule or text.
void expectWhen(const std::string& line, const LocalNow& now, const CivilMinute& when) {
  // The empty strings are compared as well, so a piece of the time that leaked into the text would
  // fail here.
  expectTask(line, now, {when, RepeatRule::None, PopupWindow, "", "", ""});
}

}  // namespace

TEST(ScheduleCommand, ExamplesOfTheCommand) {
  // 11:22 plus 25 minutes is 11:47, and the text starts after the single blank that follows the
  // type.
  expectTask("+25 popup Tea is ready", kSunday,
             {{2031, 7, 20, 11, 47}, RepeatRule::None, PopupWindow, "Tea is ready", "", ""});
  // 09:15 is already over at 11:22, so the task moves to the next day. The quotes only mark where
  // the program ends and are not stored, and what follows them becomes the parameters.
  expectTask("09:15 run \"C:\\Program Files\\Backup\\b.exe\" -q now", kSunday,
             {{2031, 7, 21, 9, 15},
              RepeatRule::None,
              RunProgram,
              "",
              "C:\\Program Files\\Backup\\b.exe",
              "-q now"});
  expectTask("2031-12-24 18:00 popup Dinner", kSunday,
             {{2031, 12, 24, 18, 0}, RepeatRule::None, PopupWindow, "Dinner", "", ""});
  // 07:30 has passed on Sunday, and the next day is a Monday, so the weekday rule has nothing left
  // to move.
  expectTask("07:30 weekdays popup Stand-up", kSunday,
             {{2031, 7, 21, 7, 30}, RepeatRule::Weekdays, PopupWindow, "Stand-up", "", ""});
}

TEST(ScheduleCommand, WhenFormsAgainstFixedClocks) {
  struct Case {
    const char* when;
    LocalNow now;
    CivilMinute expected;
  };
  // Ten minutes before the month ends, so +15 has to carry into the day, the month and the hour at
  // once: 23:50 becomes 00:05 on 1 February.
  const LocalNow monthEnd{{2031, 1, 31, 23, 50}};
  const LocalNow yearEnd{{2031, 12, 31, 23, 59}};
  const LocalNow leapEve{{2032, 2, 28, 12, 0}};
  const LocalNow leapDay{{2032, 2, 29, 23, 30}};
  // The largest offsets are one span in three units: 366 days are 8784 hours or 527040 minutes.
  // From 20 July 2031 that span contains 29 February 2032 and so ends on the same date a year
  // later, but from 29 February 2032 it ends on 1 March 2033. A bare clock time must lie after the
  // current minute: at 11:22, 11:23 is today, while 11:22 itself is tomorrow.
  const Case cases[] = {
      {"+1", kSunday, {2031, 7, 20, 11, 23}},
      {"+38", kSunday, {2031, 7, 20, 12, 0}},
      {"+2h", kSunday, {2031, 7, 20, 13, 22}},
      {"+1d", kSunday, {2031, 7, 21, 11, 22}},
      {"+366d", kSunday, {2032, 7, 20, 11, 22}},
      {"+8784h", kSunday, {2032, 7, 20, 11, 22}},
      {"+527040", kSunday, {2032, 7, 20, 11, 22}},
      {"11:23", kSunday, {2031, 7, 20, 11, 23}},
      {"11:22", kSunday, {2031, 7, 21, 11, 22}},
      {"11:21", kSunday, {2031, 7, 21, 11, 21}},
      {"0:00", kSunday, {2031, 7, 21, 0, 0}},
      {"23:59", kSunday, {2031, 7, 20, 23, 59}},
      {"2031-07-20 11:23", kSunday, {2031, 7, 20, 11, 23}},
      {"2032-02-29 10:00", kSunday, {2032, 2, 29, 10, 0}},
      {"9999-12-31 23:59", kSunday, {9999, 12, 31, 23, 59}},
      {"+15", monthEnd, {2031, 2, 1, 0, 5}},
      {"+1d", monthEnd, {2031, 2, 1, 23, 50}},
      {"23:50", monthEnd, {2031, 2, 1, 23, 50}},
      {"23:51", monthEnd, {2031, 1, 31, 23, 51}},
      {"+1", yearEnd, {2032, 1, 1, 0, 0}},
      {"00:00", yearEnd, {2032, 1, 1, 0, 0}},
      {"+1d", yearEnd, {2032, 1, 1, 23, 59}},
      {"2032-01-01 00:00", yearEnd, {2032, 1, 1, 0, 0}},
      {"+1d", leapEve, {2032, 2, 29, 12, 0}},
      {"+1d", leapDay, {2032, 3, 1, 23, 30}},
      {"+24h", leapDay, {2032, 3, 1, 23, 30}},
      {"+366d", leapDay, {2033, 3, 1, 23, 30}},
      {"23:29", leapDay, {2032, 3, 1, 23, 29}},
  };
  // A time alone is no complete command, so the shortest type is added to make the line parse.
  for (const Case& c : cases)
    expectWhen(std::string(c.when) + " popup", c.now, c.expected);
}

TEST(ScheduleCommand, MinutesAndHoursAreElapsedTimeAcrossDaylightSaving) {
  // Berlin: on 2031-03-30 the clock jumps from 02:00 to 03:00, on 2031-10-26
  // from 03:00 back to 02:00; on 2040-03-25 (past the 32-bit time limit) it
  // jumps again.
  struct Case {
    const char* when;
    LocalNow now;
    CivilMinute expected;
  };
  // At 01:50 in March ten minutes are left before the jump to 03:00, so 25 minutes end at 03:15.
  // That day has 23 hours, which puts +24h from noon at 13:00, while +1d stays at noon. In October
  // 02:50 occurs twice: with 1 it is the first pass and 25 minutes lead to the second 02:15, with
  // 0 it is the second pass and they lead to 03:15.
  const Case cases[] = {
      {"+25", {{2031, 3, 30, 1, 50}}, {2031, 3, 30, 3, 15}},
      {"+1h", {{2031, 3, 30, 1, 50}}, {2031, 3, 30, 3, 50}},
      {"+24h", {{2031, 3, 29, 12, 0}}, {2031, 3, 30, 13, 0}},
      // Days and clock times are calendar arithmetic on the wall clock.
      {"+1d", {{2031, 3, 29, 12, 0}}, {2031, 3, 30, 12, 0}},
      {"04:00", {{2031, 3, 30, 1, 50}}, {2031, 3, 30, 4, 0}},
      {"+2h", {{2031, 10, 26, 1, 30}}, {2031, 10, 26, 2, 30}},
      {"+1d", {{2031, 10, 25, 12, 0}}, {2031, 10, 26, 12, 0}},
      {"+24h", {{2031, 10, 25, 12, 0}}, {2031, 10, 26, 11, 0}},
      // In the hour that repeats, the caller says which of the two it is.
      {"+25", {{2031, 10, 26, 2, 50}, 1}, {2031, 10, 26, 2, 15}},
      {"+25", {{2031, 10, 26, 2, 50}, 0}, {2031, 10, 26, 3, 15}},
      {"+25", {{2040, 3, 25, 1, 50}}, {2040, 3, 25, 3, 15}},
  };
  for (const Case& c : cases)
    expectWhen(std::string(c.when) + " popup", c.now, c.expected);
}

TEST(ScheduleCommand, RulesTypesAndTheRestOfTheLine) {
  // The minute that +5 gives from kSunday, shared by the rows because only what follows the time
  // varies.
  const CivilMinute in5{2031, 7, 20, 11, 27};
  struct Case {
    const char* line;
    Expected expected;
  };
  // Blanks before a word are skipped, but after the type one blank is the separator and the others
  // belong to the text. For run, the blanks before the program are skipped too, and the same
  // single-blank rule then applies to the parameters. Quotes are special only around a program: in
  // a popup text or in parameters they are kept as typed. A type such as shutdown keeps its text
  // as well.
  const Case cases[] = {
      {"+5 daily popup Stretch", {in5, RepeatRule::Daily, PopupWindow, "Stretch", "", ""}},
      {"+5 weekly logoff", {in5, RepeatRule::Weekly, Logoff, "", "", ""}},
      {"+5 monthly restart", {in5, RepeatRule::Monthly, Restart, "", "", ""}},
      {"+5 yearly suspend", {in5, RepeatRule::Yearly, Suspend, "", "", ""}},
      {"+5 none shutdown", {in5, RepeatRule::None, Shutdown, "", "", ""}},
      {"+5 shutdown now, please", {in5, RepeatRule::None, Shutdown, "now, please", "", ""}},
      {"+5 popup", {in5, RepeatRule::None, PopupWindow, "", "", ""}},
      {"+5 popup ", {in5, RepeatRule::None, PopupWindow, "", "", ""}},
      {"+5 popup  two  blanks ", {in5, RepeatRule::None, PopupWindow, " two  blanks ", "", ""}},
      {"+5 popup \"quoted\" text", {in5, RepeatRule::None, PopupWindow, "\"quoted\" text", "", ""}},
      {"  +5   daily\tpopup x", {in5, RepeatRule::Daily, PopupWindow, "x", "", ""}},
      {"+5 run notepad.exe", {in5, RepeatRule::None, RunProgram, "", "notepad.exe", ""}},
      {"+5 run  notepad.exe  a  b ",
       {in5, RepeatRule::None, RunProgram, "", "notepad.exe", " a  b "}},
      {"+5 run \"C:\\a b\\c.exe\"", {in5, RepeatRule::None, RunProgram, "", "C:\\a b\\c.exe", ""}},
      {"+5 run \"C:\\x.exe\" -q \"a b\"",
       {in5, RepeatRule::None, RunProgram, "", "C:\\x.exe", "-q \"a b\""}},
      {"+5 daily run C:\\x.exe -q", {in5, RepeatRule::Daily, RunProgram, "", "C:\\x.exe", "-q"}},
  };
  for (const Case& c : cases)
    expectTask(c.line, kSunday, c.expected);
}

TEST(ScheduleCommand, AWeekdaysTaskStartsOnAWeekday) {
  // Friday 2031-07-18 11:22: tomorrow is a Saturday.
  const LocalNow friday{{2031, 7, 18, 11, 22}};
  // Two routes lead to this minute. 07:30 has passed on Friday, which gives Saturday the 19th and
  // then Monday the 21st, and the explicit Sunday the 20th moves on by one day.
  const Expected monday{{2031, 7, 21, 7, 30}, RepeatRule::Weekdays, PopupWindow, "", "", ""};
  expectTask("07:30 weekdays popup", friday, monday);
  expectTask("2031-07-20 07:30 weekdays popup", friday, monday);
  // The offset lands on Saturday at 11:22, and the move to Monday changes the day but keeps the
  // clock time.
  expectTask("+1d weekdays popup", friday,
             {{2031, 7, 21, 11, 22}, RepeatRule::Weekdays, PopupWindow, "", "", ""});
  // 11:30 is still ahead on Friday, which is a weekday, so nothing moves.
  expectTask("11:30 weekdays popup", friday,
             {{2031, 7, 18, 11, 30}, RepeatRule::Weekdays, PopupWindow, "", "", ""});
  // The same clock time under a daily rule stays on Saturday, so it is the weekday rule that moves
  // the start and not the time form.
  expectTask("07:30 daily popup", friday,
             {{2031, 7, 19, 7, 30}, RepeatRule::Daily, PopupWindow, "", "", ""});
}

TEST(ScheduleCommand, ARuleWithNoDayOnOrBeforeItsUntilIsRefused) {
  // kSunday is 2031-07-20; the 21st is a Monday, the 22nd a Tuesday.
  const char* const refused[] = {
      "2031-07-21 09:00 wed until 2031-07-22 popup x",
      "2031-07-21 09:00 weekdays until 2031-07-20 popup x",
      "2031-07-21 09:00 daily until 2031-07-20 popup x",
      "09:00 every 2 weeks until 2030-01-01 popup x",
      "+1d mon,sat until 2031-07-20 popup x",
  };
  // The first line starts on Monday the 21st, whose next Wednesday is the 23rd, one day past its
  // until date. In the other lines even the start day lies after the until date, as with +1d,
  // which gives the 21st against an until date of the 20th.
  for (const char* line : refused) {
    SCOPED_TRACE(line);
    const ScheduleParse parse = parseScheduleCommand(line, kSunday);
    EXPECT_FALSE(parse.task.has_value());
    // The time and the until date are each readable on their own. Only together do they leave no
    // day, and the error is put on the rule.
    EXPECT_EQ(parse.error.part, SchedulePart::Rule);
  }
  // The message quotes the words of the rule alone, without the time before them or the type after
  // them.
  EXPECT_EQ(
      parseScheduleCommand("2031-07-21 09:00 wed until 2031-07-22 popup x", kSunday).error.message,
      "The rule \"wed until 2031-07-22\" cannot be used: it falls on no day on or before "
      "its until date.");

  // The task's own day, or its first listed day, may be the until date.
  RepeatRule tuesdayUntil = makeRule(RepeatKind::WeekdayList, 1, 1u << 2);
  // Bit 2 of the weekday mask is Tuesday. The end is held as a day number, so the date has to be
  // converted first.
  tuesdayUntil.untilDay = daysFromCivil(2031, 7, 22);
  // The start moves from Monday to the first listed day, the 22nd, and that day is still allowed
  // because the until date is inclusive.
  expectTask("2031-07-21 09:00 tue until 2031-07-22 popup x", kSunday,
             {{2031, 7, 22, 9, 0}, tuesdayUntil, PopupWindow, "x", "", ""});
  RepeatRule dailyUntil = RepeatRule::Daily;
  dailyUntil.untilDay = daysFromCivil(2031, 7, 21);
  expectTask("2031-07-21 09:00 daily until 2031-07-21 popup x", kSunday,
             {{2031, 7, 21, 9, 0}, dailyUntil, PopupWindow, "x", "", ""});
}

// A rule given for an existing task is measured against two things: the first day it falls on,
// counted from the task's own day, and the current day, since the until date must not lie before
// either of them.
TEST(ScheduleCommand, ATaskRuleStartsOnItsFirstDayAndNeedsADayLeft) {
  const CivilMinute monday{2031, 7, 21, 7, 30};
  const CivilMinute now = kSunday.minute;
  struct Case {
    const char* rule;
    CivilMinute task;
    std::optional<CivilMinute> start;  // nothing: refused
  };
  // From Monday the 21st, a list of Sunday and Saturday starts on Saturday the 26th: the nearest
  // day counts, not the first one written. A day that needs no move is handed back exactly as
  // given, even 31 June. With an until date of today an old task is accepted although its 07:30 is
  // over, because whole days are compared, and its start stays on 1 July.
  const Case cases[] = {
      {"tue,thu", monday, CivilMinute{2031, 7, 22, 7, 30}},
      {"sun,sat", monday, CivilMinute{2031, 7, 26, 7, 30}},
      {"weekdays", {2031, 7, 26, 7, 30}, CivilMinute{2031, 7, 28, 7, 30}},
      {"mon,fri", monday, monday},
      {"daily", monday, monday},
      {"none", monday, monday},
      {"every 3 days", {2031, 6, 31, 7, 30}, CivilMinute{2031, 6, 31, 7, 30}},
      {"wed until 2031-07-22", monday, std::nullopt},
      {"daily until 2031-07-20", monday, std::nullopt},
      // An old task: its own day lies before the until date, which has passed.
      {"daily until 2031-07-19", {2031, 7, 1, 7, 30}, std::nullopt},
      {"daily until 2031-07-20", {2031, 7, 1, 7, 30}, CivilMinute{2031, 7, 1, 7, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const RuleParse parse = parseTaskRule(c.rule, c.task, now);
    EXPECT_EQ(parse.rule.has_value(), c.start.has_value()) << parse.error.message;
    // The start has a meaning only for an accepted rule. For a refused one, the message must be
    // about the missing day and not about unreadable words.
    if (c.start)
      EXPECT_EQ(parse.start, *c.start);
    else
      EXPECT_EQ(parse.error.message, std::string("The rule \"") + c.rule +
                                         "\" cannot be used: it falls on no day on or before "
                                         "its until date.");
  }
  // A word that is no rule at all gets the same message as from parseRuleWord, so the reader can
  // tell it from a readable rule without a day.
  EXPECT_EQ(parseTaskRule("fortnightly", monday, now).error.message,
            parseRuleWord("fortnightly").error.message);
}

TEST(ScheduleCommand, EveryUnreadablePartIsNamed) {
  struct Case {
    const char* line;
    LocalNow now;
    SchedulePart part;
  };
  // The last day with a four-digit year: one day more would need the year 10000.
  const LocalNow lastDay{{9999, 12, 31, 12, 0}};
  // A word after the time may be a rule or a type, so teleport is reported as either, but once
  // daily has been read only a type can follow. A first word of date shape that names no real day
  // is a date error, while 2031-7-20 lacks that shape and counts as an unreadable time. A dated
  // time equal to the current minute is refused, unlike a bare clock time, which moves to the next
  // day. The offsets fail one step above their limits, as 527041 does.
  const Case cases[] = {
      {"25:00 popup x", kSunday, SchedulePart::Time},
      {"+abc popup x", kSunday, SchedulePart::Time},
      {"+5 teleport x", kSunday, SchedulePart::RuleOrType},
      {"2031-02-30 10:00 popup x", kSunday, SchedulePart::Date},
      {"2020-01-01 10:00 popup x", kSunday, SchedulePart::Time},
      {"", kSunday, SchedulePart::Time},
      {"   ", kSunday, SchedulePart::Time},
      {"tomorrow popup", kSunday, SchedulePart::Time},
      {"+0 popup", kSunday, SchedulePart::Time},
      {"+ popup", kSunday, SchedulePart::Time},
      {"+h popup", kSunday, SchedulePart::Time},
      {"+5m popup", kSunday, SchedulePart::Time},
      {"+5H popup", kSunday, SchedulePart::Time},
      {"+-5 popup", kSunday, SchedulePart::Time},
      {"+527041 popup", kSunday, SchedulePart::Time},
      {"+8785h popup", kSunday, SchedulePart::Time},
      {"+367d popup", kSunday, SchedulePart::Time},
      {"+99999999999999999999 popup", kSunday, SchedulePart::Time},
      {"+1d popup", lastDay, SchedulePart::Time},
      {"12:60 popup", kSunday, SchedulePart::Time},
      {"24:00 popup", kSunday, SchedulePart::Time},
      {"9:5 popup", kSunday, SchedulePart::Time},
      {"123:00 popup", kSunday, SchedulePart::Time},
      {"1a:00 popup", kSunday, SchedulePart::Time},
      {"2031-07-20 11:22 popup", kSunday, SchedulePart::Time},
      {"2031-07-20 11:21 popup", kSunday, SchedulePart::Time},
      {"2031-7-20 10:00 popup", kSunday, SchedulePart::Time},
      {"2031-12-24", kSunday, SchedulePart::Time},
      {"2031-12-24 popup x", kSunday, SchedulePart::Time},
      {"2031-12-24 25:00 popup x", kSunday, SchedulePart::Time},
      {"2031-13-01 10:00 popup", kSunday, SchedulePart::Date},
      {"2031-00-10 10:00 popup", kSunday, SchedulePart::Date},
      {"2031-04-31 10:00 popup", kSunday, SchedulePart::Date},
      {"2033-02-29 10:00 popup", kSunday, SchedulePart::Date},
      {"0000-01-01 10:00 popup", kSunday, SchedulePart::Date},
      {"+5", kSunday, SchedulePart::Type},
      {"+5 daily", kSunday, SchedulePart::Type},
      {"+5 daily teleport", kSunday, SchedulePart::Type},
      {"+5 daily daily popup", kSunday, SchedulePart::Type},
      {"+5 Popup x", kSunday, SchedulePart::RuleOrType},
      {"+5 popupx", kSunday, SchedulePart::RuleOrType},
      {"+5 run", kSunday, SchedulePart::Program},
      {"+5 run ", kSunday, SchedulePart::Program},
      {"+5 run \"\" -q", kSunday, SchedulePart::Program},
      {"+5 run \"C:\\a b -q", kSunday, SchedulePart::Program},
      {"+5 run \"a b\"c -q", kSunday, SchedulePart::Program},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "\"" << c.line << "\" at " << c.now.minute);
    const ScheduleParse parse = parseScheduleCommand(c.line, c.now);
    EXPECT_FALSE(parse.task.has_value());
    // One side is made a string so that the characters are compared and not two pointers, and a
    // failure prints the names of the parts.
    EXPECT_EQ(schedulePartName(parse.error.part), std::string(schedulePartName(c.part)));
    // The user sees only the message, so the name of the part has to occur in its text too.
    EXPECT_NE(parse.error.message.find(schedulePartName(c.part)), std::string::npos)
        << parse.error.message;
  }
}

TEST(ScheduleCommand, ErrorMessagesSayWhatWasWrong) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Each text is compared whole. A dated time is quoted with both of its words, and an offset that
  // is readable but too large gets its own message with the limits. After daily only the types are
  // listed, because the rule is already settled. An unclosed program is quoted with its opening
  // quote, which is why two quotes stand side by side.
  const Case cases[] = {
      {"25:00 popup x",
       "The time \"25:00\" cannot be read: the hour must be 0 to 23 and the minute 00 to 59."},
      {"+abc popup x",
       "The time \"+abc\" cannot be read. Write +N, +Nh or +Nd (N from 1), HH:MM, or "
       "YYYY-MM-DD HH:MM."},
      {"+400d popup x",
       "The time \"+400d\" lies more than a year ahead: at most +527040, +8784h or +366d."},
      {"+5 teleport x",
       "The rule or type \"teleport\" cannot be read. The rules are daily, weekdays, weekly, "
       "monthly, yearly, hourly, every N minutes, hours, days, weeks, months or years (every "
       "minute to every year for N = 1), a list of weekdays such as mon,wed,fri, each of them "
       "optionally followed by until YYYY-MM-DD; the types are popup, run, logoff, restart, "
       "suspend, shutdown."},
      {"2031-02-30 10:00 popup x", "The date \"2031-02-30\" does not exist."},
      {"2020-01-01 10:00 popup x", "The time \"2020-01-01 10:00\" has already passed."},
      {"+5 daily",
       "The type is missing. The types are popup, run, logoff, restart, suspend, "
       "shutdown."},
      {"+5 run",
       "The program is missing. Write it after run, in double quotes when it holds a "
       "blank."},
      {"+5 run \"C:\\a b -q",
       "The program \"\"C:\\a b -q\" cannot be read: its closing double quote is missing."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parseScheduleCommand(c.line, kSunday).error.message, c.message) << c.line;
}

TEST(RuleWord, NamesTheRuleOrSaysWhatIsWrongWithTheWord) {
  // For a refused word the message holds only the beginning. The list of rules is the same for
  // each of them and is added at the comparison.
  struct Case {
    const char* word;
    std::optional<RepeatRule> rule;
    const char* message;
  };
  // Rule words are case-sensitive, so Weekly is refused. Null counts as an empty word and is
  // reported as missing, not as unreadable.
  const Case cases[] = {
      {"daily", RepeatRule::Daily, ""},
      {"none", RepeatRule::None, ""},
      {"yearly", RepeatRule::Yearly, ""},
      {"Weekly", std::nullopt, "The rule \"Weekly\" cannot be read. "},
      {"Hourly", std::nullopt, "The rule \"Hourly\" cannot be read. "},
      {"", std::nullopt, "The rule is missing. "},
      {nullptr, std::nullopt, "The rule is missing. "},
  };
  for (const Case& c : cases) {
    // The trace gets a readable text for the null row, while the parser below receives the null
    // itself.
    SCOPED_TRACE(c.word ? c.word : "(null)");
    const RuleParse parse = parseRuleWord(c.word);
    // Two empty optionals are equal, so this line covers the refused words as well.
    EXPECT_EQ(parse.rule, c.rule);
    if (!c.rule) {
      EXPECT_EQ(parse.error.part, SchedulePart::Rule);
      EXPECT_EQ(parse.error.message,
                std::string(c.message) +
                    "The rules are none, daily, weekdays, weekly, monthly, yearly, hourly, every N "
                    "minutes, hours, days, weeks, months or years (every minute to every year for "
                    "N = 1), a list of weekdays such as mon,wed,fri, each of them optionally "
                    "followed by until YYYY-MM-DD.");
    }
  }
}
