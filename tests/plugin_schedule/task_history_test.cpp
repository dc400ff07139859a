#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "book/task_book.h"
#include "commands/popup_snooze.h"
#include "host/wiring.h"
#include "plugin_environment.h"
#include "schedule/minute_scheduler.h"
#include "schedule/power_countdown.h"
#include "system_error_text.h"
#include "schedule/task_actions.h"
#include "schedule_fixture.h"
#include "storage/settings.h"
#include "storage/task_history.h"
#include "support/error_box.h"
#include "support/file_bytes.h"
#include "windows/popup_window.h"

namespace {

using Lines = std::vector<std::string>;

// Sunday 2031-07-20 11:22, when every line of these tests is written.
const int64_t kNow = wallMilliseconds(2031, 7, 20, 11, 22, 30);
const char kStamp[] = "2031-07-20 11:22\t";

std::string line(const char* type, const std::string& outcome, const char* subject) {
  return kStamp + std::string(type) + "\t" + outcome + "\t" + subject;
}

// The history file's lines; every line must end with CR LF.
Lines historyLines() {
  const std::string bytes = fileBytesOrMissing(historyFilePath());
  Lines lines;
  if (bytes == kMissingFile)
    return lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  EXPECT_EQ(start, bytes.size()) << "a last line without its line end";
  return lines;
}

Task taskAt(const CivilMinute& when, int type, const char* text, const char* program = "",
            const char* rule = "") {
  Task task(true, static_cast<int16_t>(type), when, text, program, "");
  task.setRepeat(rule);
  return task;
}

SYSTEMTIME at(int day, int hour, int minute) {
  return toSystemTime(wallMilliseconds(2031, 7, day, hour, minute));
}

class TaskHistory : public ScheduleTest {
 protected:
  void SetUp() override {
    ScheduleTest::SetUp();
    setWallClock(kNow);
    environment().moduleInstance = GetModuleHandleA(nullptr);
    ASSERT_TRUE(createPopupWindow());
  }
  void TearDown() override {
    destroyPopupWindow();
    ScheduleTest::TearDown();
  }

  // A case afresh in a new folder, the popup window made anew: a reset of
  // the modules forgets the window.
  std::string startCase() {
    destroyPopupWindow();
    const std::string file = freshCase(false);
    setWallClock(kNow);
    environment().moduleInstance = GetModuleHandleA(nullptr);
    EXPECT_TRUE(createPopupWindow());
    return file;
  }

  // The plug-in stopped and started again in the same folder.
  void restart() {
    destroyPopupWindow();
    const PluginEnvironment kept = environment();
    resetModules();
    environment() = kept;
    EXPECT_TRUE(createPopupWindow());
  }
};

TEST_F(TaskHistory, EachActionWritesOneLineWithWhatCameOfIt) {
  const CivilMinute when{2031, 7, 20, 11, 22};
  // The task keeps a tab; its line break it made a blank already.
  performTaskAction(taskAt(when, PopupWindow, "Water\tthe plants\r\nnow"));
  Task backup = taskAt(when, RunProgram, "", "C:\\Program Files\\Backup\\b.exe");
  backup.setParams("-q now");
  performTaskAction(backup);
  answerLaunchesWith(ERROR_FILE_NOT_FOUND);
  performTaskAction(taskAt(when, RunProgram, "", "C:\\missing.exe"));
  fakeWorld().exitResults = {TRUE};
  performTaskAction(taskAt(when, Shutdown, "Nightly"));
  // Refused, and refused again with the privilege enabled.
  fakeWorld().exitResults = {FALSE, FALSE};
  performTaskAction(taskAt(when, Restart, ""));
  fakeWorld().powerResult = FALSE;
  performTaskAction(taskAt(when, Suspend, "Night"));

  EXPECT_EQ(historyLines(),
            (Lines{
                line("popup", "shown", "Water the plants  now"),
                line("run", "started", "\"C:\\Program Files\\Backup\\b.exe\" -q now"),
                line("run", "did not start: the file was not found", "C:\\missing.exe"),
                line("shutdown", "carried out", "Nightly"),
                line("restart", "refused: " + systemErrorText(ERROR_PRIVILEGE_NOT_HELD), ""),
                line("suspend", "refused: " + systemErrorText(ERROR_ACCESS_DENIED), "Night"),
            }));
  EXPECT_TRUE(fakeWorld().messageBoxes.empty());
}

// Reports and moves come from the check's plan; they are told after what
// the tasks did, in the order: passed moves, missed tasks, tasks due.
TEST_F(TaskHistory, ACheckTellsItsReportsAndMovesAfterItsActs) {
  const std::vector<Task> day = {
      taskAt({2031, 7, 18, 8, 0}, PopupWindow, "Stretch", "", "daily"),
      taskAt({2031, 7, 20, 10, 0}, PopupWindow, "Call Anna"),
      taskAt({2031, 7, 20, 11, 22}, PopupWindow, "Stand-up", "", "daily"),
  };
  const struct {
    const char* mode;
    std::vector<Task> tasks;
    Lines lines;
  } cases[] = {
      {"skip",
       day,
       {
           line("popup", "shown", "Stand-up"),
           line("popup", "moved on to 2031-07-21 08:00", "Stretch"),
           line("popup", "moved on to 2031-07-21 11:22", "Stand-up"),
       }},
      {"notify",
       day,
       {
           line("popup", "reported as missed", "Stretch"),
           line("popup", "reported as missed", "Call Anna"),
           line("popup", "shown", "Stand-up"),
           line("popup", "moved on to 2031-07-21 08:00", "Stretch"),
           line("popup", "moved on to 2031-07-21 11:22", "Stand-up"),
       }},
      // A passed task moved to the checked minute is due there: it tells its
      // firing and its move on from there, not the move to it.
      {"skip",
       {taskAt({2031, 7, 20, 11, 21}, PopupWindow, "Blink", "", "every minute")},
       {
           line("popup", "shown", "Blink"),
           line("popup", "moved on to 2031-07-20 11:23", "Blink"),
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    startCase();
    currentSettings().missedTasks = c.mode;
    TaskBook& book = taskBook();
    for (const Task& task : c.tasks)
      book.add(task);
    book.commit();
    checkDueTasks(wallClockNow());
    EXPECT_EQ(historyLines(), c.lines);
  }
}

// A power task under a countdown tells what came of it when the countdown
// ends: carried out at zero, cancelled by the button, and overtaken when a
// stronger action joined it.
TEST_F(TaskHistory, ACountdownTellsWhetherItsActionRanOrWasCancelled) {
  const struct {
    const char* name;
    bool cancel;
    Lines lines;
  } cases[] = {
      {"run out", false, {line("restart", "carried out", "Updates")}},
      {"cancelled", true, {line("restart", "cancelled", "Updates")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startCase();
    currentSettings().powerWarningSecondsValue = 5;
    taskBook().add(taskAt({2031, 7, 20, 11, 22}, Restart, "Updates"));
    taskBook().commit();
    checkDueTasks(wallClockNow());
    EXPECT_TRUE(historyLines().empty()) << "nothing is told while the countdown runs";
    if (c.cancel)
      cancelPowerCountdown();
    runTimersFor(6000);
    EXPECT_EQ(historyLines(), c.lines);
  }

  startCase();
  currentSettings().powerWarningSecondsValue = 5;
  taskBook().add(taskAt({2031, 7, 20, 11, 22}, Logoff, "Leave"));
  taskBook().add(taskAt({2031, 7, 20, 11, 22}, Shutdown, "Night"));
  taskBook().commit();
  checkDueTasks(wallClockNow());
  runTimersFor(6000);
  const Lines lines = historyLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind(kStamp + std::string("logoff\tcancelled"), 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("shutdown"), std::string::npos) << "it names what overtook it";
  EXPECT_EQ(lines[1], line("shutdown", "carried out", "Night"));
  stopPowerCountdown();
}

TEST_F(TaskHistory, ASnoozeTellsTheMinuteOfItsReminder) {
  currentSettings().snoozeMinutesValue = 45;
  showPopupMessage("Tea is ready");
  showPopupMessage("Call Anna");
  snoozeShownReminder();
  EXPECT_EQ(historyLines(), Lines{line("popup", "snoozed to 12:07", "Tea is ready / Call Anna")});
}

TEST_F(TaskHistory, TheFileKeepsItsLast1000LinesAndTrimsAMarginPast) {
  // A file that a hand edit left without its last line end.
  std::string old;
  for (int i = 1; i <= 1099; ++i)
    old += "old " + std::to_string(i) + (i < 1099 ? "\r\n" : "");
  writeFileBytes(historyFilePath(), old);
  const Task popup = taskAt({2031, 7, 20, 11, 22}, PopupWindow, "new");

  performTaskAction(popup);  // 1,100 lines: within the margin, appended
  Lines lines = historyLines();
  ASSERT_EQ(lines.size(), kHistoryLinesKept + kHistoryTrimMargin);
  EXPECT_EQ(lines[1098], "old 1099");
  EXPECT_EQ(lines[1099], line("popup", "shown", "new"));

  performTaskAction(popup);  // 1,101: trimmed to the last 1,000
  lines = historyLines();
  ASSERT_EQ(lines.size(), kHistoryLinesKept);
  EXPECT_EQ(lines.front(), "old 102");
  EXPECT_EQ(lines[997], "old 1099");
  EXPECT_EQ(lines.back(), line("popup", "shown", "new"));
  EXPECT_FALSE(fileExists(historyFilePath() + ".tmp"));

  performTaskAction(popup);  // appended again
  EXPECT_EQ(historyLines().size(), kHistoryLinesKept + 1);

  // A check that moves thousands of tasks on writes the last 1,000 of its lines.
  TaskBook& book = taskBook();
  for (int i = 0; i < 2500; ++i)
    book.add(taskAt({2031, 7, 19, 9, 0}, PopupWindow, std::to_string(i).c_str(), "", "daily"));
  book.commit();
  checkDueTasks(wallClockNow());
  lines = historyLines();
  ASSERT_EQ(lines.size(), kHistoryLinesKept);
  EXPECT_EQ(lines.front(), line("popup", "moved on to 2031-07-21 09:00", "1500"));
  EXPECT_EQ(lines.back(), line("popup", "moved on to 2031-07-21 09:00", "2499"));
  EXPECT_TRUE(fakeWorld().messageBoxes.empty());
}

// A trim whose temporary file cannot be made leaves the file whole, the new
// line appended; it is tried again a margin later.
TEST_F(TaskHistory, ATrimThatFailsLosesNeitherTheFileNorTheLine) {
  std::string old;
  for (size_t i = 0; i < kHistoryLinesKept + kHistoryTrimMargin; ++i)
    old += "old\r\n";
  writeFileBytes(historyFilePath(), old);
  const std::string temp = historyFilePath() + ".tmp";
  ASSERT_TRUE(CreateDirectoryA(temp.c_str(), nullptr));
  const Task run = taskAt({2031, 7, 20, 11, 22}, RunProgram, "", "new.exe");

  performTaskAction(run);
  EXPECT_EQ(fileBytesOrMissing(historyFilePath()),
            old + line("run", "started", "new.exe") + "\r\n");
  ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
  EXPECT_NE(
      fakeWorld().messageBoxes[0].text.find("its temporary file " + temp + " could not be made"),
      std::string::npos)
      << fakeWorld().messageBoxes[0].text;

  // Once the way is free, the trim comes with the line after the margin.
  RemoveDirectoryA(temp.c_str());
  for (size_t i = 0; i < kHistoryTrimMargin; ++i)
    performTaskAction(run);
  EXPECT_EQ(historyLines().size(), kHistoryLinesKept + 2 * kHistoryTrimMargin + 1);
  performTaskAction(run);
  EXPECT_EQ(historyLines().size(), kHistoryLinesKept);
  EXPECT_EQ(fakeWorld().messageBoxes.size(), 1u);
}

// Whatever fails while a check's line is made is a failure to write: the
// task acts and is saved, and the box comes after the check's other boxes.
TEST_F(TaskHistory, AFaultWhileALineIsMadeStopsNoTaskAndIsToldAfterTheCheck) {
  TaskBook& book = taskBook();
  book.add(taskAt({2031, 7, 20, 11, 22}, RunProgram, "first", "first.exe"));
  book.commit();
  answerLaunchesWith(ERROR_FILE_NOT_FOUND);
  fakeWorld().duringClockRead = [] { throw std::runtime_error("the clock failed"); };
  checkDueTasks(at(20, 11, 22));
  fakeWorld().duringClockRead = nullptr;

  EXPECT_EQ(fakeWorld().launches.size(), 1u);
  EXPECT_EQ(savedTaskStates(taskFile_), std::vector<std::string>{"first-"});
  const std::vector<MessageBoxCall>& boxes = fakeWorld().messageBoxes;
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(isErrorBox(boxes[0], "Tickwarden", nullptr,
                         "The task's program did not start: the file was not found.\n\nfirst.exe"));
  EXPECT_TRUE(isErrorBox(boxes[1], "Tickwarden", nullptr,
                         "The history could not be written to " + historyFilePath() +
                             ": the clock failed.\n\nThe tasks go on as always; a further "
                             "failure is not told until Tickwarden starts again."));
  EXPECT_EQ(historyLines(), Lines{});
}

// The history cannot be written: one box in each start, and the tasks fire
// and are saved as always.
TEST_F(TaskHistory, AnUnwritableFileIsToldOncePerStartAndStopsNoTask) {
  const struct {
    const char* name;
    void (*block)(const std::string& path);
    void (*unblock)(const std::string& path);
    const char* reason;
  } blocks[] = {
      {"read-only",
       [](const std::string& path) {
         writeFileBytes(path, "old\r\n");
         ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
       },
       [](const std::string& path) { SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL); },
       "it is read-only"},
      {"a folder",
       [](const std::string& path) { ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr)); },
       [](const std::string& path) { RemoveDirectoryA(path.c_str()); }, "it is a folder"},
  };
  for (const auto& block : blocks) {
    SCOPED_TRACE(block.name);
    const std::string file = startCase();
    const std::string path = historyFilePath();
    block.block(path);
    const std::string before = fileBytesOrMissing(path);
    TaskBook& book = taskBook();
    book.add(taskAt({2031, 7, 20, 11, 22}, RunProgram, "first", "first.exe"));
    book.add(taskAt({2031, 7, 20, 11, 23}, RunProgram, "second", "second.exe"));
    book.commit();

    checkDueTasks(at(20, 11, 22));
    const std::string text = "The history could not be written to " + path + ": " + block.reason +
                             ".\n\nThe tasks go on as always; a further failure is not told "
                             "until Tickwarden starts again.";
    EXPECT_TRUE(isOnlyErrorBox(fakeWorld().messageBoxes, "Tickwarden", nullptr, text));
    checkDueTasks(at(20, 11, 23));
    performTaskAction(taskAt({2031, 7, 20, 11, 22}, PopupWindow, "outside a check"));
    EXPECT_EQ(fakeWorld().messageBoxes.size(), 1u) << "told once";
    ASSERT_EQ(fakeWorld().launches.size(), 2u);
    EXPECT_EQ(fakeWorld().launches[1].file, "second.exe");
    EXPECT_EQ(savedTaskStates(file), (std::vector<std::string>{"second-", "first-"}));
    EXPECT_EQ(fileBytesOrMissing(path), before);

    // The next start tells it again, here of a line written at once.
    restart();
    performTaskAction(taskAt({2031, 7, 20, 11, 22}, PopupWindow, "after a restart"));
    ASSERT_EQ(fakeWorld().messageBoxes.size(), 2u);
    EXPECT_TRUE(isErrorBox(fakeWorld().messageBoxes[1], "Tickwarden", nullptr, text));
    block.unblock(path);
  }
}

}  // namespace
