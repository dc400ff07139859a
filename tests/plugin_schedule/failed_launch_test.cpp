/*
 * Drives the real minute scheduler over a fake clock and fake launch, session and power calls, and
 * checks what the user is told when a due task's action fails. A fake message box records each box
 * together with the saved task and the armed timer at that moment, so the tests can prove that
 * saving and re-arming come before the box. Each case resets the fixture, adds its tasks, sets the
 * answers of the fake calls and then runs simulated time through one or two checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/task_book.h"
#include "host_api.h"
#include "plugin_environment.h"
#include "schedule/minute_scheduler.h"
#include "system_error_text.h"
#include "schedule_fixture.h"
#include "support/error_box.h"
#include "storage/settings.h"

namespace {

constexpr int64_t kSecond = 1000;

// Checked at 07:55 (the first check after start-up) and 07:56.
const int64_t kStart = wallMilliseconds(2024, 5, 17, 7, 54, 30);

// Name and program are separate because the expected box quotes the program's path and not the
// task's name.
Task runTask(int hour, int minute, const char* name, const char* program) {
  return Task(true, RunProgram, CivilMinute{2024, 5, 17, hour, minute}, name, program, "");
}

// What the box showed, and what the task and the timer were while it showed.
struct BoxMoment {
  MessageBoxCall box;
  // Read from the task file, not from the list in memory, so a task retired only in memory does
  // not count.
  bool taskSavedInactive;
  bool minuteTimerArmed;
};

class FailedLaunch : public ScheduleTest {
 protected:
  // Auto-delete is off, so a retired task stays in the list and the file, where the tests can look
  // at it.
  void startCase(const char* mode) {
    taskFile_ = freshCase(false);
    currentSettings().missedTasks = mode;
    environment().hostWindow = GetDesktopWindow();
    fakeWorld().answerMessageBox = [this](const MessageBoxCall& box) {
      const std::string file = taskFile_;
      const UINT_PTR timer = schedulerTimer();
      const auto armed = fakeWorld().timers.find(timer);
      // The default of true makes a missing entry count as still active. The timer must be the one
      // schedulerTimer() names and must already run minuteTimerTick; the alignment timer that
      // makes the first check would not do.
      moments_.push_back(
          {box, !ReadBool(file.c_str(), "Tickwarden.task[0].active:", true),
           armed != fakeWorld().timers.end() && armed->second.callback == minuteTimerTick});
      return IDOK;
    };
    // The rows of a table share one fixture, so boxes of the row before must not be counted.
    moments_.clear();
  }

  // From 07:54:30, 91 seconds lead to 07:56:01: the check at 07:55 comes after 30 seconds, the one
  // at 07:56 after 90, and one second is to spare. Tasks and answers must be in place before the
  // call.
  void runTwoChecks() {
    setWallClock(kStart);
    startMinuteScheduler();
    runTimersFor(91 * kSecond);
    stopMinuteScheduler();
  }

  std::vector<BoxMoment> moments_;
};

TEST_F(FailedLaunch, AProgramThatDidNotStartIsToldInOneBoxOnceItsTaskIsRetired) {
  const std::string pathNotFound =
      "The task's program did not start: the path was not found.\n\nC:\\nowhere\\backup.exe";
  struct Case {
    const char* mode;
    bool missed;  // else due at 07:56
    const char* program;
    int code;
    std::string told;  // empty: no box
  };
  // ShellExecute reports success by a value above 32, so 33 is the lowest that counts as started.
  // The two rows without a program carry different codes but expect the same text.
  const Case cases[] = {
      {"skip", false, "C:\\nowhere\\backup.exe", ERROR_PATH_NOT_FOUND, pathNotFound},
      {"fire", false, "C:\\nowhere\\backup.exe", ERROR_PATH_NOT_FOUND, pathNotFound},
      // Run late at the first check after start-up.
      {"fire", true, "C:\\nowhere\\backup.exe", ERROR_PATH_NOT_FOUND, pathNotFound},
      {"skip", false, "", ERROR_BAD_FORMAT,
       "The task's program did not start: the task names no program."},
      {"fire", true, "", ERROR_FILE_NOT_FOUND,
       "The task's program did not start: the task names no program."},
      // A program that started, and one that is only reported.
      {"skip", false, "backup.exe", 33, ""},
      {"fire", true, "backup.exe", 42, ""},
      {"notify", true, "C:\\nowhere\\backup.exe", ERROR_PATH_NOT_FOUND, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.mode << (c.missed ? " missed " : " on time ") << c.program << " " << c.code);
    [&] {  // an ASSERT ends this row only
      startCase(c.mode);
      taskBook().add(runTask(7, c.missed ? 0 : 56, "Backup", c.program));
      answerLaunchesWith(c.code);
      runTwoChecks();

      const bool runs = std::string(c.mode) != "notify";
      // For a missed task this also proves that the 07:56 check does not repeat the launch that
      // failed at 07:55.
      EXPECT_EQ(fakeWorld().launches.size(), runs ? 1u : 0u);
      ASSERT_EQ(taskBook().tasks().count(), 1);
      EXPECT_FALSE(taskBook().tasks().at(0).active()) << "retired as always";
      if (c.told.empty()) {
        EXPECT_TRUE(moments_.empty());
        return;
      }
      ASSERT_EQ(moments_.size(), 1u);
      const BoxMoment& m = moments_[0];
      EXPECT_TRUE(isErrorBox(m.box, "Tickwarden", GetDesktopWindow(), c.told));
      EXPECT_TRUE(m.taskSavedInactive) << "the box comes after the save";
      EXPECT_TRUE(m.minuteTimerArmed) << "the box comes after the timer is armed again";
    }();
  }
}

// "On time" is added first, yet the box for "Late" is expected first: within the 07:55 check the
// missed task acts before the one due.
TEST_F(FailedLaunch, ProgramsThatDidNotStartInOneCheckAreOneBoxEachInTheirOrder) {
  startCase("fire");
  TaskBook& book = taskBook();
  book.add(runTask(7, 55, "On time", "C:\\ontime.exe"));
  book.add(runTask(7, 0, "Late", "C:\\late.exe"));
  book.add(runTask(7, 56, "Next minute", "C:\\started.exe"));
  answerLaunchesWith(ERROR_FILE_NOT_FOUND);
  setWallClock(kStart);
  startMinuteScheduler();
  runTimersFor(31 * kSecond);
  ASSERT_EQ(moments_.size(), 2u);
  EXPECT_EQ(moments_[0].box.text,
            "The task's program did not start: the file was not found.\n\nC:\\late.exe");
  EXPECT_EQ(moments_[1].box.text,
            "The task's program did not start: the file was not found.\n\nC:\\ontime.exe");

  // The next check has a program that starts: no box.
  answerLaunchesWith(42);
  runTimersFor(60 * kSecond);
  stopMinuteScheduler();
  // Both counts run over the whole test: two failed launches and one that started, so neither
  // failure was tried again.
  EXPECT_EQ(fakeWorld().launches.size(), 3u);
  EXPECT_EQ(moments_.size(), 2u);
}

// A logoff, restart, shutdown or suspend that the system refused goes the
// same way as a program that did not start: retired, saved, then one box.
TEST_F(FailedLaunch, ASystemActionThatWasRefusedIsToldInOneBoxOnceItsTaskIsRetired) {
  struct Case {
    int type;
    const char* action;
    const char* mode;
  };
  const Case cases[] = {
      {Logoff, "logoff", "skip"},
      {Restart, "restart", "fire"},
      {Shutdown, "shutdown", "fire"},
      {Suspend, "suspend", "skip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.action << " " << c.mode);
    [&] {  // an ASSERT ends this row only
      startCase(c.mode);
      taskBook().add(Task(true, static_cast<int16_t>(c.type), CivilMinute{2024, 5, 17, 7, 56},
                          "Done", "", ""));
      FakeWorld& w = fakeWorld();
      // Two refusals are needed because the fake ExitWindowsEx succeeds once its list is empty,
      // and a second try would then pass.
      w.exitResults = {FALSE, FALSE};
      w.exitErrors = {ERROR_PRIVILEGE_NOT_HELD, ERROR_CANCELLED};
      w.powerResult = FALSE;
      runTwoChecks();

      ASSERT_EQ(taskBook().tasks().count(), 1);
      EXPECT_FALSE(taskBook().tasks().at(0).active()) << "retired as always";
      ASSERT_EQ(moments_.size(), 1u);
      const BoxMoment& m = moments_[0];
      // ERROR_CANCELLED is the second of the two errors, so the box must give the reason of the
      // last try, not the first.
      const DWORD reason = c.type == Suspend ? ERROR_ACCESS_DENIED : ERROR_CANCELLED;
      EXPECT_TRUE(isErrorBox(m.box, "Tickwarden", GetDesktopWindow(),
                             "The system refused the task's " + std::string(c.action) + ": " +
                                 systemErrorText(reason) + "."));
      EXPECT_TRUE(m.taskSavedInactive) << "the box comes after the save";
      EXPECT_TRUE(m.minuteTimerArmed) << "the box comes after the timer is armed again";
    }();
  }
}

}  // namespace
