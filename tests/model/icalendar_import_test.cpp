// Tasks to an iCalendar file and back, the events of other calendars as
// tasks, and damaged files.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/civil_minute_print.h"
#include "model/icalendar_export.h"
#include "model/icalendar_import.h"
#include "model/icalendar_time.h"
#include "model/task_list.h"

namespace {

// Sunday 2031-07-20 11:22, in a zone of UTC+2.
const LocalNow kNow{{2031, 7, 20, 11, 22}, 1};
// The same moment as kNow, in UTC: 11:22 less two hours. It appears in the DTSTAMP and UID lines
// of an export as 20310720T092200Z.
constexpr CivilMinute kStamp{2031, 7, 20, 9, 22};

// Handed to export and import as their text conversion. It changes nothing, so the expected
// strings hold the very bytes that the tests put in.
std::string same(const std::string& text) {
  return text;
}

// Turns UTC seconds into local minutes with a fixed 7200 seconds, so the results do not depend on
// the time zone of the machine: 07:00 UTC is 09:00 here, in summer and winter alike.
ImportClock importClock() {
  return {kNow,
          [](int64_t seconds) { return std::optional<CivilMinute>(utcMinuteAt(seconds + 7200)); }};
}

CalendarImport import(const std::string& text) {
  return importCalendar(text, importClock(), same);
}

// Gives only the text. Tests that need the counts of an export call exportCalendar themselves.
std::string exported(const std::vector<Task>& tasks) {
  TaskList list;
  for (const Task& task : tasks)
    list.append(task);
  return exportCalendar(list, kStamp, same).text;
}

// The repeat rule comes before the program here, unlike in the constructor, and is set afterwards.
// A call with a program but no rule must pass "" in between.
Task task(bool active, TaskType type, const CivilMinute& when, const char* text,
          const char* repeat = "", const char* program = "", const char* params = "") {
  Task made(active, type, when, text, program, params);
  made.setRepeat(repeat);
  return made;
}

// Compares all seven fields. The std::string around one side makes it a comparison of contents,
// which two C strings would not give. A failure prints both tasks field by field.
testing::AssertionResult sameTask(const Task& a, const Task& b) {
  if (a.active() == b.active() && a.type() == b.type() && a.when() == b.when() &&
      std::string(a.text()) == b.text() && std::string(a.program()) == b.program() &&
      std::string(a.params()) == b.params() && std::string(a.repeat()) == b.repeat())
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << a.active() << " " << a.type() << " " << testing::PrintToString(a.when()) << " ["
         << a.text() << "] [" << a.program() << "] [" << a.params() << "] [" << a.repeat()
         << "] is not the same task as " << b.active() << " " << b.type() << " "
         << testing::PrintToString(b.when()) << " [" << b.text() << "] [" << b.program() << "] ["
         << b.params() << "] [" << b.repeat() << "]";
}

std::string event(const std::string& lines) {
  return "BEGIN:VEVENT\r\nUID:x\r\nDTSTAMP:20310701T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

std::string calendar(const std::string& body) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" + body + "END:VCALENDAR\r\n";
}

// Far longer than one folded line of an export, so it has to be joined again on import.
const std::string kLongText(300, 'w');

}  // namespace

TEST(IcalendarImport, AnExportReadBackGivesTheSameTasks) {
  // The active tasks lie after kNow, the first by a single minute, and on a day that their rule
  // allows. Otherwise the import would leave them out or move them on, and they would not come
  // back equal.
  const std::vector<Task> tasks = {
      task(true, PopupWindow, {2031, 7, 20, 11, 23}, "Tea, milk; \\sugar\\ \xC3\xA4\xE2\x82\xAC"),
      task(true, RunProgram, {2031, 7, 21, 9, 15}, "", "", "C:\\Program Files\\Backup\\b.exe",
           "-q now, \"all\""),
      task(true, RunProgram, {2031, 7, 21, 9, 16}, "a text too", "daily", "notepad.exe"),
      task(true, Logoff, {2031, 7, 21, 7, 30}, "Stand-up", "weekdays"),
      task(true, Restart, {2031, 7, 27, 3, 0}, "", "weekly"),
      task(true, Suspend, {2031, 7, 31, 22, 0}, "", "monthly"),
      task(true, Shutdown, {2032, 2, 29, 23, 0}, "Leap", "yearly"),
      task(true, PopupWindow, {2031, 7, 20, 12, 0}, "Hourly", "hourly"),
      task(true, PopupWindow, {2031, 7, 20, 12, 7}, "Stand up", "every 45 minutes"),
      task(true, PopupWindow, {2031, 7, 20, 14, 0}, "", "every 3 hours"),
      task(true, PopupWindow, {2031, 7, 22, 8, 0}, "", "every 2 days"),
      task(true, PopupWindow, {2031, 8, 1, 9, 0}, "Rent", "every 2 weeks until 2031-12-31"),
      task(true, PopupWindow, {2031, 8, 1, 9, 0}, "", "every 6 months"),
      task(true, PopupWindow, {2031, 8, 1, 9, 0}, "", "every 10 years"),
      task(true, PopupWindow, {2031, 7, 21, 7, 0}, "Gym", "mon,wed,fri"),
      task(true, PopupWindow, {2031, 7, 21, 7, 0}, "", "every day"),
      task(true, PopupWindow, {2031, 7, 21, 7, 0}, kLongText.c_str()),
      // Inactive tasks are taken as they were, past ones too.
      task(false, PopupWindow, {2020, 1, 1, 8, 0}, "Fired long ago"),
      task(false, Shutdown, {2030, 3, 1, 8, 0}, "", "daily until 2030-04-01"),
  };
  const std::string text = exported(tasks);
  const CalendarImport back = import(text);
  EXPECT_EQ(back.damage, "");
  EXPECT_EQ(back.leftOutCount(), 0);
  // An export writes its start times as local ones without a zone and keeps the words of each
  // rule, so nothing here has to be adjusted.
  EXPECT_EQ(back.firedOnce + back.zoneAsLocal + back.allDay, 0);
  ASSERT_EQ(back.tasks.size(), tasks.size());
  for (size_t i = 0; i < tasks.size(); ++i) {
    // What runs a program or logs off ... comes back inactive.
    Task expected = tasks[i];
    // Only a popup may come back active, and only if it was active before: the inactive popup of
    // 2020 stays inactive.
    expected.setActive(expected.active() && expected.type() == PopupWindow);
    EXPECT_TRUE(sameTask(back.tasks[i], expected)) << i;
  }
}

TEST(IcalendarImport, EveryNewerRuleOfAnExportComesBack) {
  // Each on an occurrence of its rule after the current minute, with every type.
  const std::vector<Task> tasks = {
      task(true, PopupWindow, {2031, 7, 31, 18, 0}, "Rent", "last day"),
      task(true, PopupWindow, {2031, 8, 4, 8, 0}, "Team", "first mon"),
      task(true, Shutdown, {2031, 7, 25, 22, 0}, "", "last fri until 2031-12-31"),
      task(true, PopupWindow, {2031, 7, 20, 13, 0}, "Pills", "daily at 08:00,13:00,20:00"),
      task(true, Logoff, {2031, 7, 21, 9, 0}, "", "weekdays at 09:00,14:30"),
      task(true, PopupWindow, {2031, 7, 21, 9, 0}, "", "every 45 minutes from 09:00 to 17:00"),
      task(true, Restart, {2031, 7, 21, 9, 0}, "", "hourly from 09:00 to 17:00 on weekdays"),
      task(true, PopupWindow, {2031, 7, 20, 13, 22}, "Drink", "every 2 hours 10 times"),
      task(true, RunProgram, {2031, 7, 21, 7, 0}, "", "daily 3 times until 2031-12-31", "b.exe"),
      task(true, Suspend, {2031, 8, 1, 23, 0}, "", "first fri at 23:00 2 times"),
      task(false, PopupWindow, {2030, 1, 31, 8, 0}, "Old", "last day 5 times"),
  };
  TaskList list;
  for (const Task& t : tasks)
    list.append(t);
  // The two without an RRULE are "weekdays at 09:00,14:30", since hours 9 and 14 by minutes 0 and
  // 30 would make four times, and the 45 minutes within a window. 08:00,13:00,20:00 is three hours
  // by minute 0 and has one. Both still come back below, because the words of the rule travel in
  // X-TICKWARDEN-REPEAT.
  const CalendarExport exportedFile = exportCalendar(list, kStamp, same);
  // Times that are not all of their hours by all of their minutes are no RRULE.
  EXPECT_EQ(exportedFile.withoutRrule, 2);
  const CalendarImport back = import(exportedFile.text);
  EXPECT_EQ(back.leftOutCount() + back.firedOnce, 0);
  ASSERT_EQ(back.tasks.size(), tasks.size());
  for (size_t i = 0; i < tasks.size(); ++i) {
    Task expected = tasks[i];
    expected.setActive(expected.active() && expected.type() == PopupWindow);
    EXPECT_TRUE(sameTask(back.tasks[i], expected)) << i;
  }
}

TEST(IcalendarImport, ARunOrPowerTaskOfAFileIsAddedInactive) {
  // X-TICKWARDEN-ACTIVE:TRUE counts for the popup but not for the program: a file cannot arm a
  // task that starts something or ends the session. The user has to do that.
  const std::string text = calendar(
      event("DTSTART:20310721T090000\r\nSUMMARY:cmd.exe /c del\r\nX-TICKWARDEN-TYPE:run\r\n"
            "X-TICKWARDEN-ACTIVE:TRUE\r\nX-TICKWARDEN-PROGRAM:cmd.exe\r\n"
            "X-TICKWARDEN-PARAMS:/c del\r\n") +
      event("DTSTART:20310701T090000\r\nSUMMARY:Off\r\nX-TICKWARDEN-TYPE:shutdown\r\n"
            "X-TICKWARDEN-REPEAT:daily\r\n") +
      event("DTSTART:20310722T090000\r\nSUMMARY:Note\r\nX-TICKWARDEN-TYPE:popup\r\n"
            "X-TICKWARDEN-ACTIVE:TRUE\r\n") +
      // A past one without a rule is left out, as an active one is.
      event("DTSTART:20310701T090000\r\nSUMMARY:Gone\r\nX-TICKWARDEN-TYPE:logoff\r\n"));
  const CalendarImport result = import(text);
  // The summary of the first event only repeats its program and parameters, so the task gets no
  // text of its own. The daily shutdown began on 1 July at 09:00; on 20 July that time has passed
  // at 11:22, so it moves to 21 July.
  const std::vector<Task> expected = {
      task(false, RunProgram, {2031, 7, 21, 9, 0}, "", "", "cmd.exe", "/c del"),
      // Moved on to its first occurrence after the current minute, as if active.
      task(false, Shutdown, {2031, 7, 21, 9, 0}, "Off", "daily"),
      task(true, PopupWindow, {2031, 7, 22, 9, 0}, "Note"),
  };
  ASSERT_EQ(result.tasks.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(sameTask(result.tasks[i], expected[i])) << i;
  // Reasons with a count of zero get no line, and the wording follows the number: "1 event", "3
  // tasks".
  EXPECT_EQ(importReport(result, "shared.ics"),
            "From the calendar shared.ics: 3 tasks added, 1 event left out.\n"
            "1 event lay in the past.\n"
            "Of the tasks added, 1 runs a program and 1 logs off, restarts, suspends or shuts down "
            "the computer: they were added inactive; check each and make it active.");
}

TEST(IcalendarImport, TheExportsLinesForOtherCalendars) {
  // Three tasks that differ in what they lose: the first has a full RRULE, the second has a rule
  // word that gives none, and the third is on 31 June, a day that does not exist, so it gets no
  // event at all.
  const std::string text =
      exported({task(true, RunProgram, {2031, 7, 21, 9, 15}, "", "every 2 weeks until 2031-12-31",
                     "C:\\Program Files\\b.exe", "-q"),
                task(true, PopupWindow, {2031, 7, 20, 12, 0}, "Bad\x01rule", "fortnightly"),
                task(true, PopupWindow, {2031, 6, 31, 12, 0}, "No such day")});
  // Without a text, the summary is the program line, in quotes because of the blank and with its
  // backslashes doubled. "until 2031-12-31" becomes the last second of that day, so an occurrence
  // on the day itself still counts. The control character passes through unchanged.
  EXPECT_EQ(text,
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tickwarden//Tickwarden tasks//EN\r\n"
            "BEGIN:VEVENT\r\nUID:20310720T092200Z-1@tickwarden\r\nDTSTAMP:20310720T092200Z\r\n"
            "DTSTART:20310721T091500\r\nSUMMARY:\"C:\\\\Program Files\\\\b.exe\" -q\r\n"
            "RRULE:FREQ=WEEKLY;INTERVAL=2;UNTIL=20311231T235959\r\nX-TICKWARDEN-TYPE:run\r\n"
            "X-TICKWARDEN-ACTIVE:TRUE\r\nX-TICKWARDEN-REPEAT:every 2 weeks until 2031-12-31\r\n"
            "X-TICKWARDEN-PROGRAM:C:\\\\Program Files\\\\b.exe\r\nX-TICKWARDEN-PARAMS:-q\r\n"
            "END:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:20310720T092200Z-2@tickwarden\r\nDTSTAMP:20310720T092200Z\r\n"
            "DTSTART:20310720T120000\r\nSUMMARY:Bad\x01rule\r\nX-TICKWARDEN-TYPE:popup\r\n"
            "X-TICKWARDEN-ACTIVE:TRUE\r\nX-TICKWARDEN-REPEAT:fortnightly\r\nEND:VEVENT\r\n"
            "END:VCALENDAR\r\n");
  TaskList list;
  list.append(task(true, PopupWindow, {2031, 7, 20, 12, 0}, "", "fortnightly"));
  list.append(task(true, PopupWindow, {2031, 6, 31, 12, 0}, ""));
  const CalendarExport counts = exportCalendar(list, kStamp, same);
  // The task on 31 June counts under withoutMinute and is not among the written ones; the one with
  // the unknown rule is written and also counts under withoutRrule.
  EXPECT_EQ(counts.written, 1);
  EXPECT_EQ(counts.withoutRrule, 1);
  EXPECT_EQ(counts.withoutMinute, 1);
  // A rule word this version does not know comes back as the task file keeps it.
  const CalendarImport back = import(counts.text);
  ASSERT_EQ(back.tasks.size(), 1u);
  EXPECT_STREQ(back.tasks[0].repeat(), "fortnightly");
}

TEST(IcalendarImport, EventsAndToDosOfOtherCalendars) {
  // A zone that brings its own offsets. July lies between the second Sunday of March and the first
  // Sunday of November, so the DAYLIGHT part applies to the event that uses it.
  const std::string newYork =
      "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\n"
      "BEGIN:DAYLIGHT\r\nDTSTART:20070311T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\n"
      "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nEND:DAYLIGHT\r\n"
      "BEGIN:STANDARD\r\nDTSTART:20071104T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\n"
      "TZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\nEND:STANDARD\r\n"
      "END:VTIMEZONE\r\n";
  // 26 entries, of which 17 become tasks, in the order of the file. The alarm nested in the first
  // event has a DESCRIPTION of its own that must not end up in the task.
  const std::string text = calendar(
      "X-WR-CALNAME:Home\r\n" + newYork +
      event("DTSTART:20310721T070000Z\r\nSUMMARY:UTC\r\n"
            "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:x\r\nEND:VALARM\r\n") +
      event("DTSTART:20310721T083000\r\nSUMMARY:Floating\\, local\r\nX-APPLE-TRAVEL:1\r\n") +
      event("DTSTART;TZID=America/New_York:20310720T220000\r\nSUMMARY:New York\r\n"
            "RRULE:FREQ=WEEKLY;BYDAY=SU,WE\r\n") +
      event("DTSTART;TZID=Europe/Nowhere:20310722T100000\r\nSUMMARY:Unknown zone\r\n") +
      event("DTSTART;VALUE=DATE:20310801\r\nDTEND;VALUE=DATE:20310802\r\nSUMMARY:Holiday\r\n") +
      event("DTSTART:20310720T112200\r\nSUMMARY:This minute\r\n") +
      event("DTSTART:20310701T080000\r\nSUMMARY:Daily since July\r\nRRULE:FREQ=DAILY\r\n") +
      event("DTSTART:20310801T080000\r\nSUMMARY:Ten times\r\nRRULE:FREQ=DAILY;COUNT=10\r\n") +
      // 20 of 30 have passed by 20 July 11:22.
      event("DTSTART:20310701T080000\r\nSUMMARY:Thirty times, begun\r\n"
            "RRULE:FREQ=DAILY;COUNT=30\r\n") +
      event("DTSTART:20310701T080000\r\nSUMMARY:Ten times, over\r\nRRULE:FREQ=DAILY;COUNT=10\r\n") +
      event("DTSTART:20310801T080000\r\nSUMMARY:Fifth Friday\r\nRRULE:FREQ=MONTHLY;BYDAY=5FR\r\n") +
      event("DTSTART:20310704T080000\r\nSUMMARY:Fifth Friday, begun\r\n"
            "RRULE:FREQ=MONTHLY;BYDAY=5FR\r\n") +
      event("DTSTART:20310801T080000\r\nSUMMARY:Month's end\r\n"
            "RRULE:FREQ=MONTHLY;BYMONTHDAY=-1;COUNT=3\r\n") +
      event("DTSTART:20310704T170000\r\nSUMMARY:Last Friday\r\n"
            "RRULE:FREQ=MONTHLY;BYDAY=FR;BYSETPOS=-1;UNTIL=20311231T235959Z\r\n") +
      event("DTSTART:20310701T080000\r\nSUMMARY:Pills\r\n"
            "RRULE:FREQ=DAILY;BYHOUR=8,20;BYMINUTE=0;COUNT=60\r\n") +
      event("DTSTART:20310720T060000\r\nSUMMARY:Stretch\r\n"
            "RRULE:FREQ=MINUTELY;INTERVAL=30;COUNT=20\r\n") +
      // An export's own count, written with two blanks, used up the same way.
      event("DTSTART:20310718T080000\r\nSUMMARY:Tea\r\nX-TICKWARDEN-TYPE:popup\r\n"
            "X-TICKWARDEN-REPEAT:daily  5 times\r\n") +
      event("DTSTART:20310701T080000\r\nSUMMARY:Ended\r\nRRULE:FREQ=DAILY;UNTIL=20310710\r\n") +
      event("DTSTART:20310801T080000\r\nSUMMARY:Moved\r\nRECURRENCE-ID:20310801T080000\r\n") +
      event("DTSTART:20310801T080000\r\nSUMMARY:Off\r\nSTATUS:CANCELLED\r\n") +
      event("SUMMARY:No time\r\n") + event("DTSTART:someday\r\nSUMMARY:Bad time\r\n") +
      "BEGIN:VTODO\r\nUID:t1\r\nDUE:20310725T170000\r\nSUMMARY:Taxes\r\nEND:VTODO\r\n"
      "BEGIN:VTODO\r\nUID:t2\r\nDUE:20310725T170000\r\nSUMMARY:Done\r\nSTATUS:COMPLETED\r\n"
      "END:VTODO\r\n"
      // The type of an export with the words of another calendar.
      + event("DTSTART:20310722T060000\r\nSUMMARY:Restart\r\nX-TICKWARDEN-TYPE:restart\r\n") +
      event("DTSTART:20310722T060000\r\nSUMMARY:Teleport\r\nX-TICKWARDEN-TYPE:teleport\r\n"
            "X-TICKWARDEN-ACTIVE:FALSE\r\n"));
  const CalendarImport result = import(text);
  ASSERT_EQ(result.damage, "");
  // A start that has passed moves to the next occurrence, and a COUNT shrinks by those gone: Tea
  // began on 18 July at 08:00 with five, three have passed, so two remain from 21 July. A start
  // that is no occurrence of its rule moves too: the last Friday from 4 July on is 25 July. An
  // unknown type, as in Teleport, makes the event an ordinary popup, and its ACTIVE:FALSE has no
  // effect.
  const std::vector<Task> expected = {
      task(true, PopupWindow, {2031, 7, 21, 9, 0}, "UTC"),
      task(true, PopupWindow, {2031, 7, 21, 8, 30}, "Floating, local"),
      // Sunday 22:00 in New York (UTC-4) is Monday 04:00 here: Monday and Thursday.
      task(true, PopupWindow, {2031, 7, 21, 4, 0}, "New York", "mon,thu"),
      task(true, PopupWindow, {2031, 7, 22, 10, 0}, "Unknown zone"),
      task(true, PopupWindow, {2031, 8, 1, 9, 0}, "Holiday"),
      task(true, PopupWindow, {2031, 7, 21, 8, 0}, "Daily since July", "daily"),
      task(true, PopupWindow, {2031, 8, 1, 8, 0}, "Ten times", "daily 10 times"),
      task(true, PopupWindow, {2031, 7, 21, 8, 0}, "Thirty times, begun", "daily 10 times"),
      task(true, PopupWindow, {2031, 8, 1, 8, 0}, "Fifth Friday"),
      // The first occurrence of the rule from the start on is its first time.
      task(true, PopupWindow, {2031, 8, 31, 8, 0}, "Month's end", "last day 3 times"),
      task(true, PopupWindow, {2031, 7, 25, 17, 0}, "Last Friday", "last fri until 2031-12-31"),
      // Two a day from 1 July 08:00 to 20 July 08:00: 39 passed.
      task(true, PopupWindow, {2031, 7, 20, 20, 0}, "Pills", "daily at 08:00,20:00 21 times"),
      // 06:00 to 11:00: 11 passed.
      task(true, PopupWindow, {2031, 7, 20, 11, 30}, "Stretch", "every 30 minutes 9 times"),
      task(true, PopupWindow, {2031, 7, 21, 8, 0}, "Tea", "daily 2 times"),
      task(true, PopupWindow, {2031, 7, 25, 17, 0}, "Taxes"),
      task(false, Restart, {2031, 7, 22, 6, 0}, "Restart"),
      task(true, PopupWindow, {2031, 7, 22, 6, 0}, "Teleport"),
  };
  ASSERT_EQ(result.tasks.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(sameTask(result.tasks[i], expected[i])) << i;
  // These are "This minute", since 11:22 is not after 11:22, "Ten times, over", whose last day was
  // 10 July, and "Ended", whose UNTIL has passed.
  EXPECT_EQ(result.leftOut[static_cast<int>(LeftOut::Past)], 3);
  // "Fifth Friday, begun": its rule cannot be kept, and firing once at the start is no way out
  // when the start is over.
  EXPECT_EQ(result.leftOut[static_cast<int>(LeftOut::PastOnceOnly)], 1);
  EXPECT_EQ(result.leftOut[static_cast<int>(LeftOut::NoTime)], 2);
  // One cancelled event and one completed to-do share this reason.
  EXPECT_EQ(result.leftOut[static_cast<int>(LeftOut::Finished)], 2);
  EXPECT_EQ(result.leftOut[static_cast<int>(LeftOut::ChangedOccurrence)], 1);
  // The other "Fifth Friday" starts in August, so it is kept for that one time and loses its rule.
  EXPECT_EQ(result.firedOnce, 1);
  // Only Europe/Nowhere, which has no VTIMEZONE in the file. Its 10:00 is taken as 10:00 here.
  EXPECT_EQ(result.zoneAsLocal, 1);
  EXPECT_EQ(result.allDay, 1);
  EXPECT_EQ(importReport(result, "C:\\home.ics"),
            "From the calendar C:\\home.ics: 17 tasks added, 9 events left out.\n"
            "3 events lay in the past.\n"
            "1 event has a repeat rule that Tickwarden does not have, and its start has passed.\n"
            "2 events have no start or due time that can be read.\n"
            "2 events are cancelled or completed.\n"
            "1 event changes one occurrence of a repeating event.\n"
            "1 task has a repeat rule that Tickwarden does not have: added to fire once, at its "
            "start.\n"
            "1 all-day event at 9:00 of the day.\n"
            "1 time of a time zone that the file gives no offsets for, taken as local time.\n"
            "Of the tasks added, 1 logs off, restarts, suspends or shuts down the computer: "
            "it was added inactive; check it and make it active.");
}

TEST(IcalendarImport, ADamagedFileAddsNothing) {
  // The long text is folded over several lines, so the cuts below also fall inside a folded
  // property and between its parts.
  const std::string whole =
      exported({task(true, PopupWindow, {2031, 7, 21, 9, 0}, kLongText.c_str(), "daily"),
                task(true, RunProgram, {2031, 7, 22, 9, 0}, "", "", "b.exe", "-q")});
  ASSERT_EQ(import(whole).tasks.size(), 2u);
  // Cut anywhere before the calendar's END is whole.
  const size_t lastEnd = whole.size() - 2;
  // Runs from the empty text to one that ends in "END:VCALENDA". The first event is complete in
  // many of these, yet no task may come out: an import takes the whole file or nothing.
  for (size_t cut = 0; cut < lastEnd; ++cut) {
    const CalendarImport result = import(whole.substr(0, cut));
    EXPECT_NE(result.damage, "") << cut;
    EXPECT_TRUE(result.tasks.empty()) << cut;
  }
  EXPECT_EQ(import(whole.substr(0, lastEnd)).tasks.size(), 2u)
      << "only the last line end is missing";

  struct Case {
    std::string text;
    const char* damage;
  };
  const std::string oneEvent = event("DTSTART:20310721T090000\r\nSUMMARY:x\r\n");
  const Case cases[] = {
      {calendar(oneEvent).substr(0, calendar(oneEvent).size() - 15),
       "it ends inside the VCALENDAR begun on line 1 (the file may be cut off)"},
      {calendar("BEGIN:VEVENT\r\nDTSTART:20310721T090000\r\n"),
       "END:VCALENDAR on line 6 closes the VEVENT begun on line 4"},
      {calendar(oneEvent) + "END:VEVENT\r\n", "END:VEVENT on line 11 closes nothing"},
      {calendar(oneEvent) + "SUMMARY:stray\r\n", "line 11 follows the calendar's end"},
      {calendar("X-NOTE:" + std::string(100000, 'x') + "\r\n" + std::string(100000, 'y') + "\r\n"),
       "line 5 is not an iCalendar line"},
      {"", "it holds no calendar"},
      {"\r\n\n", "it holds no calendar"},
      {"Subject: lunch\r\n\r\nSee you at noon.\r\n", "it does not begin with BEGIN:VCALENDAR"},
      {"BEGIN:VCARD\r\nFN:Jane\r\nEND:VCARD\r\n", "it does not begin with BEGIN:VCALENDAR"},
      {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "it does not begin with BEGIN:VCALENDAR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    const CalendarImport result = import(c.text);
    EXPECT_EQ(result.damage, c.damage);
    EXPECT_TRUE(result.tasks.empty());
  }

  // A long line that is a property is read whole.
  const std::string longSummary(100000, 's');
  const CalendarImport result =
      import(calendar(event("DTSTART:20310721T090000\r\nSUMMARY:" + longSummary + "\r\n")));
  EXPECT_EQ(result.damage, "");
  ASSERT_EQ(result.tasks.size(), 1u);
  // As long as the line of "y" that counts as damage above: the missing colon makes that one
  // unreadable, not its length.
  EXPECT_EQ(result.tasks[0].text(), longSummary);
}
