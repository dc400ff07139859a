// "@Tickwarden.task.export FILE" and "@Tickwarden.task.import FILE" as the
// dispatcher runs them: a round trip through a file, an imported run task
// that stays inactive, the sample calendars under tests/calendars/, and the
// files that cannot be read or written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/task_book.h"
#include "model/civil_time.h"
#include "model/task_list.h"
#include "plugin_editing/editing_fixture.h"
#include "plugin_environment.h"
#include "schedule/minute_scheduler.h"
#include "support/error_box.h"
#include "support/fake_platform.h"
#include "support/file_bytes.h"
#include "storage/whole_file.h"

namespace {

using CalendarCommands = EditingTest;

// Sunday 2031-07-20 11:22:30, summer time in the tests' zone (UTC+2).
const int64_t kSunday = wallMilliseconds(2031, 7, 20, 11, 22, 30);

// The repeat rule is set afterwards because the constructor used here does not take one. The
// defaults keep the tables of tasks below short.
Task task(bool active, TaskType type, const CivilMinute& when, const char* text,
          const char* repeat = "", const char* program = "", const char* params = "") {
  Task made(active, type, when, text, program, params);
  made.setRepeat(repeat);
  return made;
}

// Puts the compared fields on one line, so that a failed comparison can be read. Ids are left out,
// which lets a task built by a test equal an imported one. Numbers are not padded (9:05 reads
// 9:5), and the brackets make an empty text visible.
std::string describe(const Task& t) {
  const CivilMinute w = t.when();
  return std::string(t.active() ? "active " : "inactive ") + std::to_string(t.type()) + " " +
         std::to_string(w.year) + "-" + std::to_string(w.month) + "-" + std::to_string(w.day) +
         " " + std::to_string(w.hour) + ":" + std::to_string(w.minute) + " [" + t.text() + "] [" +
         t.program() + "] [" + t.params() + "] [" + t.repeat() + "]";
}

// Keeps the list's order, so comparing two results checks the order as well as the tasks.
std::vector<std::string> describeList() {
  std::vector<std::string> all;
  const TaskList& tasks = taskBook().tasks();
  for (int i = 0; i < tasks.count(); ++i)
    all.push_back(describe(tasks.at(i)));
  return all;
}

// Does not sort: expected tasks must be written in the order the list will have.
std::vector<std::string> describeAll(const std::vector<Task>& tasks) {
  std::vector<std::string> all;
  for (const Task& t : tasks)
    all.push_back(describe(t));
  return all;
}

// The physical lines of a file, each checked to end in CRLF.
std::vector<std::string> crlfLines(const std::string& bytes) {
  // "a\r\nb\r\n" gives "a" and "b"; the last CRLF adds no empty line.
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    const size_t end = bytes.find("\r\n", pos);
    EXPECT_NE(end, std::string::npos) << "the last line ends in CRLF";
    // Without this the loop would not end: npos + 2 wraps to 1, and the search would start over
    // from there.
    if (end == std::string::npos)
      break;
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// The path is used in the expected reports too, so it must reach the command exactly as it is
// built here.
std::string sampleFile(const char* name) {
  return std::string(SOURCE_DIR) + "/tests/calendars/" + name;
}

}  // namespace

// The active tasks lie after the clock's 11:22:30, and the two inactive ones lie in the past. All
// 18 must come back, so the past alone does not leave out an inactive task that was exported.
TEST_F(CalendarCommands, AnExportImportedIntoAnEmptyListGivesTheSameTasks) {
  setWallClock(kSunday);
  // Longer than the 75 bytes a line may have: with "SUMMARY:" it makes 208 bytes, so it has to be
  // folded over at least three lines and joined again on import.
  const std::string longText(200, 'L');
  // The first text holds the characters that iCalendar escapes (comma, semicolon, backslash) and
  // two bytes outside ASCII, which have to pass through UTF-8 and back.
  setTasks({
      task(true, PopupWindow, {2031, 7, 20, 11, 47}, "Tea, milk; sugar \\ \xE4 \x80"),
      task(true, RunProgram, {2031, 7, 21, 9, 15}, "", "", "C:\\Program Files\\Backup\\b.exe",
           "-q now"),
      task(true, Logoff, {2031, 7, 21, 7, 30}, "Stand-up", "weekdays"),
      task(true, Restart, {2031, 7, 27, 3, 0}, "", "weekly"),
      task(true, Suspend, {2031, 7, 31, 22, 0}, "", "monthly"),
      task(true, Shutdown, {2032, 2, 29, 23, 0}, "Leap", "yearly"),
      task(true, PopupWindow, {2031, 7, 20, 12, 0}, "Hourly", "hourly"),
      task(true, PopupWindow, {2031, 7, 20, 12, 7}, "Stand up", "every 45 minutes"),
      task(true, PopupWindow, {2031, 7, 20, 14, 0}, "", "every 3 hours"),
      task(true, PopupWindow, {2031, 7, 22, 8, 0}, "", "every 2 days"),
      task(true, PopupWindow, {2031, 8, 1, 9, 0}, "Rent", "every 2 weeks until 2031-12-31"),
      task(true, PopupWindow, {2031, 8, 1, 9, 5}, "", "every 6 months"),
      task(true, PopupWindow, {2031, 8, 1, 9, 10}, "", "every 10 years"),
      task(true, PopupWindow, {2031, 7, 21, 7, 0}, "Gym", "mon,wed,fri"),
      task(true, PopupWindow, {2031, 7, 21, 7, 5}, "", "daily"),
      task(true, PopupWindow, {2031, 7, 21, 7, 10}, longText.c_str()),
      task(false, PopupWindow, {2020, 1, 1, 8, 0}, "Fired long ago"),
      task(false, RunProgram, {2030, 3, 1, 8, 0}, "note", "daily until 2030-04-01", "x.exe"),
  });
  TaskBook& book = taskBook();
  // Orders and saves the list now, so that expected is copied in that order and the count of saves
  // taken below covers the export alone.
  book.commit();
  // What runs a program or logs off ... comes back inactive.
  std::vector<Task> expected;
  // Only an active popup stays active. The active Logoff task is expected back inactive, and
  // "Fired long ago" stays as inactive as it was.
  for (int i = 0; i < book.tasks().count(); ++i) {
    Task back = book.tasks().at(i);
    back.setActive(back.active() && back.type() == PopupWindow);
    expected.push_back(back);
  }
  const std::string file = folder_ + "tasks.ics";
  const unsigned long saves = book.saves();

  dispatch("@Tickwarden.task.export " + file);

  EXPECT_TRUE(fakeWorld().messageBoxes.empty());
  EXPECT_EQ(book.saves(), saves) << "the list is not saved for an export";
  // The export must not leave its temporary file behind.
  EXPECT_FALSE(fileExists(file + ".tmp"));
  const std::string bytes = fileBytesOrMissing(file);
  const std::vector<std::string> lines = crlfLines(bytes);
  // Stops the test here if the file is too short, since the lines below index into it.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front(), "BEGIN:VCALENDAR");
  EXPECT_EQ(lines[1], "VERSION:2.0");
  EXPECT_EQ(lines.back(), "END:VCALENDAR");
  for (const std::string& line : lines)
    EXPECT_LE(line.size(), 75u) << line;
  // The code page's text as UTF-8: a-umlaut and the euro sign.
  EXPECT_NE(bytes.find("SUMMARY:Tea\\, milk\\; sugar \\\\ \xC3\xA4 \xE2\x82\xAC\r\n"),
            std::string::npos);

  // Emptied so that the tasks compared below can only come from the file.
  book.clear();
  dispatch("@Tickwarden.task.import " + file);

  ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
  // The two run tasks include the one that was already inactive before the export; the four others
  // are the Logoff, Restart, Suspend and Shutdown tasks.
  EXPECT_EQ(
      fakeWorld().messageBoxes[0].text,
      "From the calendar " + file +
          ": 18 tasks added, 0 events left out.\n"
          "Of the tasks added, 2 run a program and 4 log off, restart, suspend or shut down the "
          "computer: they were added inactive; check each and make it active.");
  EXPECT_EQ(fakeWorld().messageBoxes[0].flags, UINT(MB_TOPMOST | MB_ICONINFORMATION));
  EXPECT_EQ(savedTaskCount(), 18);
  // Must be taken before setTasks replaces the imported list.
  const std::vector<std::string> imported = describeList();
  setTasks(expected);
  // Five of the expected tasks were made inactive after the first ordering, and inactive tasks
  // sort behind active ones, so the list has to be ordered again before the comparison.
  taskBook().commit();
  EXPECT_EQ(imported, describeList());
}

TEST_F(CalendarCommands, AnImportedRunTaskIsInactiveAndNeverLaunchesAtItsMinute) {
  setWallClock(kSunday);
  setTasks({});
  const std::string file = folder_ + "shared.ics";
  // The event claims to be active and starts at 11:23, half a minute after the clock, so it is not
  // left out as past. The import has to overrule X-TICKWARDEN-ACTIVE because of the task's type.
  writeFileBytes(file,
                 "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Somewhere//EN\r\n"
                 "BEGIN:VEVENT\r\nUID:1\r\nDTSTAMP:20310701T000000Z\r\n"
                 "DTSTART:20310720T112300\r\nSUMMARY:Look at this\r\n"
                 "X-TICKWARDEN-TYPE:run\r\nX-TICKWARDEN-ACTIVE:TRUE\r\n"
                 "X-TICKWARDEN-PROGRAM:cmd.exe\r\nX-TICKWARDEN-PARAMS:/c format c:\r\n"
                 "END:VEVENT\r\nEND:VCALENDAR\r\n");

  dispatch("@Tickwarden.task.import " + file);

  ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
  EXPECT_EQ(fakeWorld().messageBoxes[0].text,
            "From the calendar " + file +
                ": 1 task added, 0 events left out.\n"
                "Of the tasks added, 1 runs a program: it was added inactive; check it and make "
                "it active.");
  // Type 1 is the run task. Its text stays empty: the SUMMARY is not taken over here.
  EXPECT_EQ(describeList(),
            std::vector<std::string>{"inactive 1 2031-7-20 11:23 [] [cmd.exe] [/c format c:] []"});
  // Takes away the import's report, so that a box found after the minute check would come from
  // that check.
  fakeWorld().messageBoxes.clear();
  // The clock and the time handed to the check both stand at the task's own minute, when an active
  // task would be due.
  setWallClock(wallMilliseconds(2031, 7, 20, 11, 23, 0));

  checkDueTasks(toSystemTime(wallMilliseconds(2031, 7, 20, 11, 23, 0)));

  EXPECT_TRUE(fakeWorld().launches.empty());
  EXPECT_TRUE(fakeWorld().calls.empty());
  EXPECT_TRUE(fakeWorld().messageBoxes.empty());
  EXPECT_FALSE(taskBook().tasks().at(0).active());
}

// Each calendar goes into an empty list under the same clock, and the test compares both the tasks
// and the exact wording of the report.
TEST_F(CalendarCommands, TheSampleCalendarsGiveTheirTasks) {
  struct Case {
    const char* file;
    std::vector<Task> tasks;  // in the list's order
    // The reasons for leaving events out add up to the count in the first line: for
    // desktop_client.ics 1 + 1 + 1 = 3. The lines on all-day events and on unknown repeat rules
    // speak of tasks that were added, so they do not count towards it.
    const char* report;       // after the line with the file's name
  };
  // The first text is split after \xDF because a hex escape takes in all hex digits that follow,
  // and the "ba" of the next word would become part of it.
  const Case cases[] = {
      {"web_calendar.ics",
       {task(true, PopupWindow, {2031, 7, 22, 18, 30},
             "Fu\xDF"
             "ball training f\xFC"
             "r Lena und Jonas \x96 Mannschaft U12",
             "tue,thu"),
        task(true, PopupWindow, {2031, 8, 1, 7, 0}, "Swimming course", "daily 5 times"),
        task(true, PopupWindow, {2031, 8, 5, 14, 0}, "Lunch with Sam"),
        task(true, PopupWindow, {2031, 9, 1, 15, 0}, "Call with the New York office"),
        task(true, PopupWindow, {2031, 12, 24, 9, 0}, "Christmas Eve", "yearly")},
       ": 5 tasks added, 2 events left out.\n"
       "1 event lay in the past.\n"
       "1 event is cancelled or completed.\n"
       "1 all-day event at 9:00 of the day."},
      {"desktop_client.ics",
       {task(true, PopupWindow, {2031, 7, 21, 9, 30}, "Team planning", "weekly until 2031-12-22"),
        task(true, PopupWindow, {2031, 7, 25, 17, 0}, "Hand in the travel expenses"),
        task(true, PopupWindow, {2031, 7, 28, 14, 0}, "Monthly review", "last mon"),
        task(true, PopupWindow, {2031, 7, 30, 8, 0}, "Check the pay slip", "monthly")},
       ": 4 tasks added, 3 events left out.\n"
       "1 event has no start or due time that can be read.\n"
       "1 event is cancelled or completed.\n"
       "1 event changes one occurrence of a repeating event."},
      {"team_calendar.ics",
       {task(true, PopupWindow, {2031, 7, 21, 7, 30}, "Physiotherapy", "mon,thu 4 times"),
        task(true, PopupWindow, {2031, 7, 21, 8, 0}, "Medicine",
             "daily at 08:00,14:00,20:00 until 2031-08-03"),
        task(true, PopupWindow, {2031, 7, 25, 17, 0}, "Sprint review", "last fri"),
        task(true, PopupWindow, {2031, 7, 31, 9, 0}, "Pay the rent", "last day"),
        task(true, PopupWindow, {2031, 8, 4, 8, 30}, "Team breakfast", "first mon"),
        task(true, PopupWindow, {2031, 9, 2, 10, 0}, "Board meeting", "first tue 3 times"),
        task(true, PopupWindow, {2031, 9, 30, 17, 0}, "Quarter close")},
       ": 7 tasks added, 1 event left out.\n"
       "1 event lay in the past.\n"
       "1 task has a repeat rule that Tickwarden does not have: added to fire once, at its "
       "start."},
      {"rfc_examples.ics",
       {task(true, PopupWindow, {2031, 9, 3, 18, 30}, "Annual Employee Review",
             "yearly until 2037-09-03"),
        task(true, PopupWindow, {2031, 11, 2, 9, 0}, "Our Blissful Anniversary", "yearly")},
       ": 2 tasks added, 4 events left out.\n"
       "3 events lay in the past.\n"
       "1 event is cancelled or completed.\n"
       "1 all-day event at 9:00 of the day."},
  };
  // The expected tasks depend on this time: it decides which events lie in the past and which
  // occurrence of a repeating one comes next.
  setWallClock(kSunday);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The list and the boxes are emptied for each file, or the tasks and the single report
    // expected below would mix with those of the file before.
    setTasks({});
    fakeWorld().messageBoxes.clear();
    const std::string file = sampleFile(c.file);

    dispatch("@Tickwarden.task.import " + file);

    ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
    EXPECT_EQ(fakeWorld().messageBoxes[0].text, "From the calendar " + file + c.report);
    EXPECT_EQ(describeList(), describeAll(c.tasks));
  }
}

// Each case fails at another point of the reading, from a missing file to one that breaks off in
// its last line. The list must stay exactly as it was, order included, and must not be saved.
TEST_F(CalendarCommands, AFileThatCannotBeReadWholeAddsNothingAndShowsOneBox) {
  setWallClock(kSunday);
  const std::string good = fileBytesOrMissing(sampleFile("web_calendar.ics"));
  // Two cases are cut from these bytes, so they would test nothing if the sample were missing.
  ASSERT_NE(good, kMissingFile);
  struct Case {
    const char* name;   // in the test's folder
    std::string bytes;  // none: no file is written
    std::string box;    // after "The calendar FILE "
  };
  // The first case cuts the sample in half, so its line number 43 depends on the sample's length:
  // an edit to web_calendar.ics can change it. The large file is one byte over the limit, the
  // smallest size that has to be refused.
  const Case cases[] = {
      {"cut.ics", good.substr(0, good.size() / 2),
       "cannot be read: it ends inside the VEVENT begun on line 43 (the file may be cut off). "
       "No task was added."},
      {"no_end.ics", good.substr(0, good.rfind("END:VCALENDAR")),
       "cannot be read: it ends inside the VCALENDAR begun on line 1 (the file may be cut off). "
       "No task was added."},
      {"long_line.ics",
       "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20310721T090000\r\n" + std::string(100000, 'x') +
           "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
       "cannot be read: line 4 is not an iCalendar line. No task was added."},
      {"letter.ics", "Dear Sam,\r\nsee you at noon.\r\n",
       "cannot be read: it does not begin with BEGIN:VCALENDAR. No task was added."},
      {"large.ics", std::string(kMaxWholeFileBytes + 1, ' '),
       "is larger than 64 MB; no task was added."},
      {"folder.ics", "", "is a folder; no task was added."},
      {"missing.ics", "", "does not exist; no task was added."},
  };
  // This case has no bytes, so the loop writes no file and the folder made here is what the
  // command meets. For missing.ics nothing is made at all.
  CreateDirectoryA((folder_ + "folder.ics").c_str(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder_ + c.name;
    if (!c.bytes.empty())
      writeFileBytes(file, c.bytes);
    // Put in the wrong order on purpose: a commit would move the active task to the front, and the
    // check of the first text below would show it.
    setTasks({task(false, PopupWindow, {2030, 1, 1, 8, 0}, "inactive"),
              task(true, PopupWindow, {2032, 1, 1, 9, 0}, "active")});
    TaskBook& book = taskBook();
    fakeWorld().messageBoxes.clear();
    // Taken after the list is set up, so that only a save made by the import can change it.
    const unsigned long saves = book.saves();

    dispatch("@Tickwarden.task.import " + file);

    EXPECT_TRUE(isOnlyErrorBox(fakeWorld().messageBoxes, "Tickwarden", environment().hostWindow,
                               "The calendar " + file + " " + c.box));
    ASSERT_EQ(book.tasks().count(), 2);
    EXPECT_STREQ(book.tasks().at(0).text(), "inactive") << "not even ordered";
    EXPECT_EQ(book.saves(), saves);
    EXPECT_EQ(savedTaskCount(), -1);
  }
  fakeWorld().messageBoxes.clear();
  // Without a name there is no path to report, so the box names the command instead.
  dispatch("@Tickwarden.task.import");
  EXPECT_TRUE(isOnlyErrorBox(fakeWorld().messageBoxes, "Tickwarden", environment().hostWindow,
                             "The command task.import names no file; no task was added."));
}

// An import is all or nothing: one of the four tasks would still fit, but not even that one is
// added.
TEST_F(CalendarCommands, AnImportThatDoesNotFitTheListAddsNothing) {
  setWallClock(kSunday);
  // Leaves room for exactly one task: 99999 of 100000.
  std::vector<Task> nearlyFull(static_cast<size_t>(kMaxTaskCount - 1),
                               task(false, PopupWindow, {2030, 1, 1, 8, 0}, ""));
  setTasks(nearlyFull);
  // This sample gives four tasks, as the test of the sample calendars shows; the box below repeats
  // that number.
  const std::string file = sampleFile("desktop_client.ics");

  dispatch("@Tickwarden.task.import " + file);

  EXPECT_TRUE(isOnlyErrorBox(fakeWorld().messageBoxes, "Tickwarden", environment().hostWindow,
                             "The calendar " + file +
                                 " holds 4 tasks to add, and the task list has room for 1 more (it "
                                 "holds at most 100000). No task was added."));
  EXPECT_EQ(taskBook().tasks().count(), kMaxTaskCount - 1);
  EXPECT_EQ(savedTaskCount(), -1);
}

// Three targets that cannot be written: a read-only file, a folder, and a path whose folder does
// not exist. Each must give one error box and leave no temporary file.
TEST_F(CalendarCommands, AnExportThatCannotBeWrittenLeavesTheFileAsItWas) {
  setWallClock(kSunday);
  setTasks({task(true, PopupWindow, {2031, 7, 21, 9, 0}, "one")});
  const std::string readOnly = folder_ + "read_only.ics";
  // Known contents, compared again after the loop to show that the refused export did not touch
  // them.
  writeFileBytes(readOnly, "old");
  SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
  const std::string folder = folder_ + "a_folder.ics";
  CreateDirectoryA(folder.c_str(), nullptr);
  struct Case {
    std::string file;
    std::string box;  // after "The calendar FILE "
  };
  const Case cases[] = {
      {readOnly, "is read-only; no task was exported."},
      {folder, "is a folder; no task was exported."},
      {folder_ + "no_such_folder\\tasks.ics", "cannot be written: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fakeWorld().messageBoxes.clear();

    dispatch("@Tickwarden.task.export " + c.file);

    ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
    const MessageBoxCall& box = fakeWorld().messageBoxes[0];
    EXPECT_TRUE(isErrorBox(box, "Tickwarden", environment().hostWindow));
    // Only the beginning of the box is compared, because the text of the last case stops at the
    // colon, before the reason. The other two cases give their whole sentence.
    const std::string start = "The calendar " + c.file + " " + c.box;
    EXPECT_EQ(box.text.substr(0, start.size()), start) << box.text;
    EXPECT_FALSE(fileExists(c.file + ".tmp"));
  }
  EXPECT_EQ(fileBytesOrMissing(readOnly), "old");
  // Windows does not delete a read-only file, so the attribute has to go before the test's folder
  // can be removed.
  SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
  fakeWorld().messageBoxes.clear();
  // A blank after the command counts as no name, just like a command that ends there.
  dispatch("@Tickwarden.task.export ");
  EXPECT_TRUE(isOnlyErrorBox(fakeWorld().messageBoxes, "Tickwarden", environment().hostWindow,
                             "The command task.export names no file; no task was exported."));
}

TEST_F(CalendarCommands, AFileInQuotesAndARelativePathFromThePluginFolder) {
  setWallClock(kSunday);
  // Relative names are resolved against this folder, which is why the report below shows folder_
  // in front of the name.
  environment().pluginDirectory = folder_;
  // One task for each outcome: the first is written as it is, the second names 31 June and is left
  // out, and the third has a rule that calendars lack and is written with its first time. That
  // makes 2 exported and 1 left out.
  setTasks({task(true, PopupWindow, {2031, 7, 21, 9, 0}, "one"),
            task(true, PopupWindow, {2031, 6, 31, 9, 0}, "no such day"),
            task(true, PopupWindow, {2031, 7, 21, 10, 0}, "later", "fortnightly")});

  // The blanks around the quoted name and the quotes themselves must not become part of the file's
  // name.
  dispatch("@Tickwarden.task.export  \"my tasks.ics\" ");

  // What was not written as it stands is told; the rest is written.
  ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
  EXPECT_EQ(fakeWorld().messageBoxes[0].text,
            "2 tasks exported to the calendar " + folder_ +
                "my tasks.ics.\n1 task was left out: its date or time names no real minute.\n"
                "1 task has a repeat rule that calendars cannot read: they show its first time "
                "only.");
  EXPECT_EQ(fakeWorld().messageBoxes[0].flags, UINT(MB_TOPMOST | MB_ICONINFORMATION));
  setTasks({});
  // The same file without quotes: the blank inside the name does not end it.
  dispatch("@Tickwarden.task.import my tasks.ics");
  // The rule this version does not know is kept, as the task file keeps it.
  EXPECT_EQ(describeList(),
            describeAll({task(true, PopupWindow, {2031, 7, 21, 9, 0}, "one"),
                         task(true, PopupWindow, {2031, 7, 21, 10, 0}, "later", "fortnightly")}));
  // The environment is shared state, so the folder is taken out again once the test is done with
  // it.
  environment().pluginDirectory.clear();
}
