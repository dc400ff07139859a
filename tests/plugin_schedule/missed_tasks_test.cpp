#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/task_book.h"
#include "host_api.h"
#include "model/civil_minute_print.h"
#include "plugin_environment.h"
#include "schedule/minute_scheduler.h"
#include "schedule_fixture.h"
#include "storage/settings.h"
#include "support/task_keys.h"
#include "support/window_text.h"
#include "windows/popup_window.h"

namespace {

constexpr int64_t kMinute = 60 * 1000;
constexpr int64_t kHour = 60 * kMinute;

using Lines = std::vector<std::string>;

std::string joinedLines(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

Task taskAt(int hour, int minute, int day, int type, const char* text, const char* program = "") {
  return Task(true, static_cast<int16_t>(type), CivilMinute{2024, 5, day, hour, minute}, text,
              program, "");
}

// The list as "text+" for an active task and "text-" for an inactive one.
Lines listState() {
  Lines names;
  const TaskList& tasks = taskBook().tasks();
  for (int i = 0; i < tasks.count(); ++i)
    names.push_back(tasks.at(i).text() + std::string(tasks.at(i).active() ? "+" : "-"));
  return names;
}

// The same, as the task file holds it.
Lines savedState(const std::string& file) {
  Lines names;
  const int count = ReadInt(file.c_str(), "Tickwarden.taskCount:", 0);
  for (int i = 0; i < count; ++i) {
    const char* text = ReadString(file.c_str(), taskKey(i, "text").c_str(), "?");
    const bool active = ReadBool(file.c_str(), taskKey(i, "active").c_str(), false);
    names.push_back(std::string(text ? text : "?") + (active ? "+" : "-"));
  }
  return names;
}

class MissedTasks : public ScheduleTest {
 protected:
  void TearDown() override {
    destroyPopupWindow();
    ScheduleTest::TearDown();
  }

  // A fresh case with the popup window made and the setting given.
  std::string startCase(const char* mode, bool autoDelete) {
    destroyPopupWindow();
    const std::string file = freshCase(autoDelete);
    environment().moduleInstance = GetModuleHandleA(nullptr);
    currentSettings().missedTasks = mode;
    EXPECT_TRUE(createPopupWindow());
    return file;
  }

  std::string popupText() { return windowText(popupWindowState().messageEdit); }
  bool popupVisible() { return IsWindowVisible(popupWindowState().window) != FALSE; }
};

TEST_F(MissedTasks, AJumpOfThreeHoursUnderEachMode) {
  // More than one line: each begins with the minute it fell due, a missed
  // task's own minute.
  const char* const shutdownLine =
      "09:10  Missed at 09:10 on 17.05.2024: shutdown (not run late) - Nightly";
  const char* const runLine =
      "09:20  Missed at 09:20 on 17.05.2024: run program backup.exe (not run late) - Backup";
  const char* const popupLine = "09:30  Missed at 09:30 on 17.05.2024: Water the plants";
  const char* const nowLine = "12:01  Now";
  struct Case {
    const char* mode;
    bool autoDelete;
    Lines launches;
    bool shown;
    Lines popup;
    Lines listAfter;
    unsigned long saves;
  };
  const Case cases[] = {
      // As always: the missed tasks stay active and nothing is reported; the
      // task due now fires, its popup alone.
      {"skip",
       false,
       {},
       true,
       {"Now"},
       {"Odd+", "Nightly+", "Backup+", "Water the plants+", "Later+", "Never+", "Now-"},
       1},
      {"notify",
       false,
       {},
       true,
       {shutdownLine, runLine, popupLine, nowLine},
       {"Odd+", "Later+", "Never+", "Now-", "Water the plants-", "Backup-", "Nightly-"},
       2},
      {"fire",
       false,
       {"backup.exe"},
       true,
       {shutdownLine, popupLine, nowLine},
       {"Odd+", "Later+", "Never+", "Now-", "Water the plants-", "Backup-", "Nightly-"},
       2},
      {"fire",
       true,
       {"backup.exe"},
       true,
       {shutdownLine, popupLine, nowLine},
       {"Odd+", "Later+", "Never+"},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode << (c.autoDelete ? " with autoDelete" : ""));
    [&] {  // an ASSERT ends this row only
      const std::string file = startCase(c.mode, c.autoDelete);
      TaskBook& book = taskBook();
      for (const Task& task :
           {taskAt(9, 30, 17, PopupWindow, "Water the plants"),
            taskAt(9, 20, 17, RunProgram, "Backup", "backup.exe"),
            taskAt(9, 10, 17, Shutdown, "Nightly"), taskAt(12, 1, 17, PopupWindow, "Now"),
            taskAt(13, 0, 17, PopupWindow, "Later"), taskAt(24, 0, 17, PopupWindow, "Never"),
            taskAt(9, 5, 17, 7, "Odd")})
        book.add(task);
      Lines launches;
      fakeWorld().duringLaunch = [&](const ShellExecuteCall& call) {
        launches.push_back(call.file);
      };
      setWallClock(wallMilliseconds(2024, 5, 17, 8, 59, 30));
      startMinuteScheduler();
      runTimersFor(31 * 1000);  // the check of 09:00
      ASSERT_EQ(book.saves(), 0u);
      // The clock jumps three hours forward; the next check is at 12:01.
      setWallClock(wallMilliseconds(2024, 5, 17, 12, 0, 1));
      runTimersFor(kMinute);
      stopMinuteScheduler();

      EXPECT_EQ(launches, c.launches);
      EXPECT_EQ(fakeWorld().calls.size(), c.launches.size()) << "no exit or power call";
      EXPECT_EQ(popupVisible(), c.shown);
      EXPECT_EQ(popupText(), joinedLines(c.popup));
      EXPECT_EQ(listState(), c.listAfter);
      EXPECT_EQ(savedState(file), c.listAfter);
      EXPECT_EQ(book.saves(), c.saves) << "one save for the missed tasks, one for the firing";
    }();
  }
}

// The system actions are never run late: each missed one is only reported
// and retired, while the same action due on the checked minute runs.
TEST_F(MissedTasks, NoSystemActionRunsLateUnderFire) {
  const std::vector<std::string> privilege = {
      "open token own access " + std::to_string(TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY),
      "lookup (local) SeShutdownPrivilege", "adjust token previous", "close token"};
  struct Case {
    int type;
    const char* word;
    Lines onTime;  // the calls of the one task due at 12:01
  };
  const Case cases[] = {
      {Logoff, "logoff", {"exit 0 reason 0"}},
      {Restart, "restart", {"exit 2 reason 0"}},
      {Suspend,
       "suspend",
       {privilege[0], privilege[1], privilege[2], privilege[3], "power suspend 1 force 0"}},
      {Shutdown, "shutdown", {"exit 8 reason 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const std::string file = startCase("fire", false);
    TaskBook& book = taskBook();
    book.add(taskAt(9, 10, 17, c.type, "Nightly"));
    book.add(taskAt(12, 1, 17, c.type, "Now"));
    setWallClock(wallMilliseconds(2024, 5, 17, 8, 59, 30));
    startMinuteScheduler();
    runTimersFor(31 * 1000);  // the check of 09:00
    setWallClock(wallMilliseconds(2024, 5, 17, 12, 0, 1));
    runTimersFor(kMinute);  // the check of 12:01
    stopMinuteScheduler();

    EXPECT_EQ(fakeWorld().calls, c.onTime);
    EXPECT_TRUE(popupVisible());
    EXPECT_EQ(popupText(), "Missed at 09:10 on 17.05.2024: " + std::string(c.word) +
                               " (not run late) - Nightly");
    EXPECT_EQ(listState(), (Lines{"Now-", "Nightly-"}));
    EXPECT_EQ(savedState(file), (Lines{"Now-", "Nightly-"}));
  }
}

TEST_F(MissedTasks, TheFirstCheckAfterStartUpReportsATaskMissedWhileClosed) {
  const std::string file = startCase("notify", false);
  taskBook().add(taskAt(9, 0, 16, PopupWindow, "Stretch"));
  setWallClock(wallMilliseconds(2024, 5, 17, 10, 0, 30));
  startMinuteScheduler();
  runTimersFor(29 * 1000);
  EXPECT_FALSE(popupVisible()) << "the minute of start-up is not checked";
  runTimersFor(2 * 1000);
  EXPECT_TRUE(popupVisible());
  EXPECT_EQ(popupText(), "Missed at 09:00 on 16.05.2024: Stretch");
  EXPECT_EQ(savedState(file), Lines{"Stretch-"});
}

TEST_F(MissedTasks, ARepeatingTaskMissedForDaysIsReportedOnceAndMovesOnOnce) {
  struct Case {
    const char* mode;
    CivilMinute task;
    Lines popup;
    CivilMinute after;
  };
  const Case cases[] = {
      // Missed on the 14th, 15th and 16th; checked on the 17th at 10:00.
      {"fire",
       {2024, 5, 14, 9, 0},
       {"Missed at 09:00 on 14.05.2024: Stretch"},
       {2024, 5, 18, 9, 0}},
      {"notify",
       {2024, 5, 14, 9, 0},
       {"Missed at 09:00 on 14.05.2024: Stretch"},
       {2024, 5, 18, 9, 0}},
      // Its next occurrence is the checked minute: reported, then fired on time.
      {"fire",
       {2024, 5, 16, 10, 0},
       {"10:00  Missed at 10:00 on 16.05.2024: Stretch", "10:00  Stretch"},
       {2024, 5, 18, 10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    [&] {  // an ASSERT ends this row only
      const std::string file = startCase(c.mode, true);
      TaskBook& book = taskBook();
      Task task = taskAt(c.task.hour, c.task.minute, c.task.day, PopupWindow, "Stretch");
      task.setRepeat("daily");
      book.add(task);
      checkDueTasks(toSystemTime(wallMilliseconds(2024, 5, 17, 10, 0)));
      EXPECT_EQ(popupText(), joinedLines(c.popup));
      ASSERT_EQ(book.tasks().count(), 1) << "autoDelete never removes a task with a rule";
      const Task& moved = book.tasks().at(0);
      EXPECT_TRUE(moved.active());
      EXPECT_EQ(moved.when(), c.after);
      EXPECT_STREQ(moved.repeat(), "daily");
      EXPECT_EQ(book.saves(), c.popup.size()) << "one save for the missed task, one for a firing";
      EXPECT_EQ(ReadInt(file.c_str(), "Tickwarden.task[0].day:", 0), c.after.day);
    }();
  }
}

// When daylight saving starts the clock goes from 01:59 to 03:00: a daily
// task at 02:30 missed that minute as it would have while the machine was
// off, and comes back at 02:30 the next day.
TEST_F(MissedTasks, ARepeatingTaskAtAMinuteThatDaylightSavingSkips) {
  struct Case {
    const char* mode;
    int type;
    Lines popupAt3;     // what the check of 03:00 shows
    Lines launchesAt3;  // and runs
  };
  const Case cases[] = {
      {"skip", PopupWindow, {}, {}},
      {"notify", PopupWindow, {"Missed at 02:30 on 31.03.2024: Stretch"}, {}},
      {"fire", PopupWindow, {"Missed at 02:30 on 31.03.2024: Stretch"}, {}},
      {"fire", RunProgram, {}, {"stretch.exe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode << ", type " << c.type);
    const std::string file = startCase(c.mode, true);
    Task task(true, static_cast<int16_t>(c.type), CivilMinute{2024, 3, 31, 2, 30}, "Stretch",
              "stretch.exe", "");
    task.setRepeat("daily");
    TaskBook& book = taskBook();
    book.add(task);
    Lines launches;
    fakeWorld().duringLaunch = [&](const ShellExecuteCall& call) { launches.push_back(call.file); };
    setWallClock(wallMilliseconds(2024, 3, 31, 1, 58, 30));
    startMinuteScheduler();
    runTimersFor(31 * 1000);  // the check of 01:59
    // The clock is put forward an hour before the next minute begins.
    setWallClock(wallMilliseconds(2024, 3, 31, 2, 59, 1));
    runTimersFor(kMinute);
    ASSERT_EQ(lastCheckedMinute(), (CivilMinute{2024, 3, 31, 3, 0}));

    EXPECT_EQ(launches, c.launchesAt3);
    EXPECT_EQ(popupVisible(), !c.popupAt3.empty());
    EXPECT_EQ(popupText(), joinedLines(c.popupAt3));
    ASSERT_EQ(book.tasks().count(), 1) << "autoDelete never removes a task with a rule";
    EXPECT_TRUE(book.tasks().at(0).active());
    EXPECT_EQ(book.tasks().at(0).when(), (CivilMinute{2024, 4, 1, 2, 30}));
    EXPECT_EQ(ReadInt(file.c_str(), "Tickwarden.task[0].day:", 0), 1);

    // The next day it is due at its own minute again.
    hidePopupWindow();
    launches.clear();
    runTimersFor(23 * kHour + 30 * kMinute);
    stopMinuteScheduler();
    EXPECT_EQ(lastCheckedMinute(), (CivilMinute{2024, 4, 1, 2, 30}));
    EXPECT_EQ(launches.size(), c.type == RunProgram ? 1u : 0u);
    EXPECT_EQ(popupVisible(), c.type == PopupWindow);
    EXPECT_EQ(book.tasks().at(0).when(), (CivilMinute{2024, 4, 2, 2, 30}));
  }
}

// The tasks due at the checked minute fire in the order that the list takes
// once the missed tasks are retired and the others moved on: a daily task
// missed yesterday runs late, then again on time where its place puts it; a
// daily task of an unknown type moves on to this minute and fires first.
TEST_F(MissedTasks, TheTasksDueFireInTheOrderOfTheListThatTheMissedOnesLeave) {
  const auto daily = [](Task task) {
    task.setRepeat("daily");
    return task;
  };
  const Task missedDaily = daily(taskAt(12, 0, 16, RunProgram, "M", "M.exe"));
  const Task dueNow = taskAt(12, 0, 17, RunProgram, "A", "A.exe");
  const Task missedOnce = taskAt(9, 0, 17, RunProgram, "L", "L.exe");
  const Task oddDaily = daily(taskAt(12, 0, 16, 7, "U", "U.exe"));
  struct Case {
    std::vector<Task> tasks;
    Lines launches;
  };
  const Case cases[] = {
      {{missedDaily, dueNow, missedOnce, oddDaily}, {"M.exe", "L.exe", "M.exe", "A.exe"}},
      {{dueNow, oddDaily, missedOnce, missedDaily}, {"M.exe", "L.exe", "A.exe", "M.exe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "first " << c.tasks.front().text());
    const std::string file = startCase("fire", false);
    for (const Task& task : c.tasks)
      taskBook().add(task);
    Lines launches;
    fakeWorld().duringLaunch = [&](const ShellExecuteCall& call) { launches.push_back(call.file); };

    EXPECT_EQ(checkDueTasks(toSystemTime(wallMilliseconds(2024, 5, 17, 12, 0))), 3);
    EXPECT_EQ(launches, c.launches);
    EXPECT_EQ(listState(), (Lines{"M+", "U+", "A-", "L-"}));
    EXPECT_EQ(savedState(file), (Lines{"M+", "U+", "A-", "L-"}));
  }
}

TEST_F(MissedTasks, AutoDeleteCarriesTheSelectionOverTheRemovals) {
  struct Case {
    Lines names;  // "*" marks a missed task
    int selected;
    Lines listAfter;
    int selectedAfter;
  };
  const Case cases[] = {
      {{"*a", "Kept", "*b", "*c"}, 1, {"Kept+"}, 0},
      {{"Kept", "*a", "*b"}, 0, {"Kept+"}, 0},
      {{"*a", "*b", "Kept", "Other"}, 3, {"Kept+", "Other+"}, 1},
      {{"Kept", "*a", "*b"}, 2, {"Kept+"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "row " << (&c - cases) << ", selected " << c.selected);
    startCase("fire", true);
    TaskBook& book = taskBook();
    for (const std::string& name : c.names) {
      const bool missed = name[0] == '*';
      book.add(taskAt(missed ? 9 : 13, 0, 17, PopupWindow, name.c_str()));
    }
    book.select(c.selected);
    checkDueTasks(toSystemTime(wallMilliseconds(2024, 5, 17, 12, 0)));
    EXPECT_EQ(listState(), c.listAfter);
    EXPECT_EQ(book.selectedIndex(), c.selectedAfter) << "selected " << c.selected;
  }
}

}  // namespace
