/*
 * Checks how tasks whose minute has gone by are found and reported. A word picks the mode,
 * findOverdueTasks lists the overdue tasks, and for a task and a mode runsLate and missedReport
 * decide between a late start, a report line and silence. A report line carries two wordings:
 * shownText joins the full ones for display, reminderText the short ones without the "Missed at"
 * prefix.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/civil_minute_print.h"
#include "model/overdue_tasks.h"
#include "model/popup_lines.h"

namespace {

const CivilMinute kChecked{2031, 7, 20, 12, 0};

Task taskAt(const CivilMinute& when, int16_t type = PopupWindow, const char* text = "",
            bool active = true) {
  // The two trailing strings are the program path and its arguments, so a RunProgram task made
  // here names no program.
  return Task(active, type, CivilMinute{when.year, when.month, when.day, when.hour, when.minute},
              text, "", "");
}

}  // namespace

// The whole word has to match, whatever its case: "fir" stops short, "fires" and "fire now" run
// on, and all three fall back to Skip just as a missing value does.
TEST(MissedTasksMode, ReadsTheThreeWordsInAnyCaseAndSkipsTheRest) {
  struct Case {
    const char* value;
    MissedTasksMode mode;
  };
  const Case cases[] = {
      {nullptr, MissedTasksMode::Skip},    {"", MissedTasksMode::Skip},
      {"skip", MissedTasksMode::Skip},     {"notify", MissedTasksMode::Notify},
      {"fire", MissedTasksMode::Fire},     {"FIRE", MissedTasksMode::Fire},
      {"Notify", MissedTasksMode::Notify}, {"fires", MissedTasksMode::Skip},
      {"fir", MissedTasksMode::Skip},      {"fire now", MissedTasksMode::Skip},
      {"true", MissedTasksMode::Skip},     {"1", MissedTasksMode::Skip},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parseMissedTasksMode(c.value), c.mode) << (c.value ? c.value : "(null)");
}

TEST(OverdueTasks, ActiveRealPastMinutesOfKnownTypesOldestFirst) {
  TaskList tasks;
  tasks.append(taskAt({2031, 7, 20, 9, 0}, PopupWindow, "b"));  // 0: overdue, third
  tasks.append(taskAt({2031, 7, 20, 13, 0}));                   // 1: still to come
  tasks.append(taskAt({2031, 7, 19, 23, 59}, Shutdown, "a"));   // 2: overdue, first
  tasks.append(taskAt({2031, 7, 20, 9, 0}, RunProgram, "c"));   // 3: same minute as 0, after it
  tasks.append(taskAt({2031, 7, 20, 11, 0}, PopupWindow, "", false));  // 4: inactive
  tasks.append(taskAt(kChecked));                        // 5: the checked minute itself
  tasks.append(taskAt({2031, 7, 20, 11, 59}, Suspend));  // 6: overdue, last
  tasks.append(taskAt({2031, 7, 20, 24, 0}));            // 7: hour 24
  tasks.append(taskAt({2031, 6, 31, 9, 0}));             // 8: 31 June
  tasks.append(taskAt({2031, 7, 20, 9, 60}));            // 9: minute 60
  tasks.append(taskAt({2031, 7, 20, 9, 0}, 6));          // 10: unknown type
  tasks.append(taskAt({2031, 7, 20, 9, 0}, -1));         // 11: unknown type
  tasks.append(taskAt({2030, 2, 29, 9, 0}));             // 12: no 29 February in 2030

  // The result holds list positions: 19 July 23:59 comes first, then the two 09:00 tasks in list
  // order, then 11:59. The extra parentheses keep the macro from splitting the braces at their
  // commas.
  EXPECT_EQ(findOverdueTasks(tasks, kChecked), (std::vector<int32_t>{2, 0, 3, 6}));
  // The comparison is strict: a task due at 12:00 is not overdue during that minute, but is at
  // 12:01.
  EXPECT_FALSE(isOverdue(tasks.at(5), kChecked));
  EXPECT_TRUE(isOverdue(tasks.at(5), {2031, 7, 20, 12, 1}));
  // Checked at task 2's own minute, nothing is overdue. Tasks 8 and 12 carry earlier dates, but
  // those days do not exist, so they stay out.
  EXPECT_TRUE(findOverdueTasks(tasks, {2031, 7, 19, 23, 59}).empty());
  EXPECT_TRUE(findOverdueTasks(TaskList(), kChecked).empty());
}

// runsLate is true just for a program under Fire, which gets no report because it starts instead.
// Popups and power actions are reported under Fire as under Notify; Skip and an unknown type yield
// neither a run nor a line.
TEST(OverdueTasks, ReportLinesUnderEachMode) {
  struct Case {
    Task task;
    MissedTasksMode mode;
    bool runs;
    std::optional<std::string> shown;
    std::string reminder;
  };
  // The path contains a space and so is quoted in the report, while backup.exe below stays bare.
  Task run(true, RunProgram, CivilMinute{2031, 7, 20, 9, 0}, "", "C:\\Program Files\\Backup\\b.exe",
           "-q now");
  Task bareRun(true, RunProgram, CivilMinute{2031, 7, 20, 9, 0}, "Backup", "backup.exe", "");
  const CivilMinute nine{2031, 7, 20, 9, 0};
  // Times and dates are padded: 7:05 on 1 February reads "07:05 on 01.02.2031". An empty text also
  // drops the colon after the date and leaves the reminder empty.
  const Case cases[] = {
      {taskAt(nine, PopupWindow, "Water the plants"), MissedTasksMode::Fire, false,
       "Missed at 09:00 on 20.07.2031: Water the plants", "Water the plants"},
      {taskAt(nine, PopupWindow, "Water the plants"), MissedTasksMode::Notify, false,
       "Missed at 09:00 on 20.07.2031: Water the plants", "Water the plants"},
      {taskAt({2031, 2, 1, 7, 5}, PopupWindow, ""), MissedTasksMode::Fire, false,
       "Missed at 07:05 on 01.02.2031", ""},
      {taskAt(nine, Shutdown), MissedTasksMode::Fire, false,
       "Missed at 09:00 on 20.07.2031: shutdown (not run late)", "shutdown (not run late)"},
      {taskAt(nine, Logoff), MissedTasksMode::Notify, false,
       "Missed at 09:00 on 20.07.2031: logoff (not run late)", "logoff (not run late)"},
      {taskAt(nine, Restart, "Updates"), MissedTasksMode::Fire, false,
       "Missed at 09:00 on 20.07.2031: restart (not run late) - Updates",
       "restart (not run late) - Updates"},
      {taskAt(nine, Suspend), MissedTasksMode::Fire, false,
       "Missed at 09:00 on 20.07.2031: suspend (not run late)", "suspend (not run late)"},
      {run, MissedTasksMode::Notify, false,
       "Missed at 09:00 on 20.07.2031: run program \"C:\\Program Files\\Backup\\b.exe\" -q now "
       "(not run late)",
       "run program \"C:\\Program Files\\Backup\\b.exe\" -q now (not run late)"},
      {bareRun, MissedTasksMode::Notify, false,
       "Missed at 09:00 on 20.07.2031: run program backup.exe (not run late) - Backup",
       "run program backup.exe (not run late) - Backup"},
      {run, MissedTasksMode::Fire, true, std::nullopt, ""},
      {taskAt(nine, PopupWindow, "Tea"), MissedTasksMode::Skip, false, std::nullopt, ""},
      {taskAt(nine, Shutdown), MissedTasksMode::Skip, false, std::nullopt, ""},
      {taskAt(nine, 6, "x"), MissedTasksMode::Fire, false, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.task.type() << " mode "
                                      << static_cast<int>(c.mode) << " text " << c.task.text());
    [&] {  // an ASSERT ends this row only
      EXPECT_EQ(runsLate(c.task, c.mode), c.runs);
      const std::optional<PopupLine> line = missedReport(c.task, c.mode);
      // Stops the row when just one side has a line, since the checks below dereference both.
      ASSERT_EQ(line.has_value(), c.shown.has_value());
      if (line) {
        EXPECT_EQ(line->shown, *c.shown);
        EXPECT_EQ(line->reminder, c.reminder);
      }
    }();
  }
}

TEST(PopupLines, ShownOnePerLineRemindedAsOneText) {
  EXPECT_EQ(shownText({}), "");
  EXPECT_EQ(reminderText({}), "");
  const std::vector<PopupLine> one = {{"Missed at 09:00 on 20.07.2031: Tea", "Tea"}};
  EXPECT_EQ(shownText(one), "Missed at 09:00 on 20.07.2031: Tea");
  EXPECT_EQ(reminderText(one), "Tea");
  // More than one line: each begins with the minute it fell due.
  const std::vector<PopupLine> three = {
      {"Missed at 08:00 on 20.07.2031: Tea", "Tea", {2031, 7, 20, 8, 0}},
      {"Missed at 09:00 on 20.07.2031: shutdown (not run late)",
       "shutdown (not run late)",
       {2031, 7, 20, 9, 0}},
      {"Call Anna", "Call Anna", {2031, 7, 21, 17, 5}},
  };
  // The prefix has no date, so the 21 July line shows just 17:05. A missed line keeps the time in
  // its own text as well.
  EXPECT_EQ(shownText(three),
            "08:00  Missed at 08:00 on 20.07.2031: Tea\r\n09:00  Missed at 09:00 on 20.07.2031: "
            "shutdown (not run late)\r\n17:05  Call Anna");
  EXPECT_EQ(reminderText(three), "Tea / shutdown (not run late) / Call Anna");
}
