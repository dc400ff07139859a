// Faults inside the timer callbacks: reported once, the task list and file
// put back, and the minute check goes on.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "book/task_book.h"
#include "host_api.h"
#include "platform.h"
#include "plugin_environment.h"
#include "schedule/minute_scheduler.h"
#include "schedule_fixture.h"
#include "settings/settings_store.h"
#include "storage/popup_sound.h"
#include "storage/settings.h"
#include "support/file_bytes.h"
#include "support/task_keys.h"
#include "windows/popup_window.h"

namespace {

constexpr int64_t kMinute = 60 * 1000;
constexpr int64_t kHour = 60 * kMinute;
// Start-up at 2024-05-17 10:00:20.500; the first check is at 10:01.
const int64_t kStart = wallMilliseconds(2024, 5, 17, 10, 0, 20, 500);

// "caption: text" of every box shown.
std::vector<std::string> boxTexts() {
  std::vector<std::string> texts;
  for (const MessageBoxCall& box : fakeWorld().messageBoxes)
    texts.push_back(box.caption + ": " + box.text);
  return texts;
}

// The programs launched, in order.
std::vector<std::string> launched() {
  std::vector<std::string> files;
  for (const ShellExecuteCall& launch : fakeWorld().launches)
    files.push_back(launch.file);
  return files;
}

void addTaskAt(int64_t wallMs, const char* name) {
  taskBook().add(taskDueAt(toSystemTime(wallMs), name));
}

// "name+" for an active task, "name-" for an inactive one, in list order.
std::vector<std::string> listState() {
  std::vector<std::string> state;
  const TaskList& tasks = taskBook().tasks();
  for (int i = 0; i < tasks.count(); ++i)
    state.push_back(tasks.at(i).text() + std::string(tasks.at(i).active() ? "+" : "-"));
  return state;
}

// The same for the task file.
std::vector<std::string> fileState(const std::string& file) {
  flushSettings();
  std::vector<std::string> state;
  const int count = ReadInt(file.c_str(), "Tickwarden.taskCount:", 0);
  for (int i = 0; i < count; ++i) {
    const bool active = ReadBool(file.c_str(), taskKey(i, "active").c_str(), false);
    state.push_back(ReadString(file.c_str(), taskKey(i, "text").c_str(), "?") +
                    std::string(active ? "+" : "-"));
  }
  return state;
}

using States = std::vector<std::string>;

// The popup's sound at the end of a check, failing.
BOOL WINAPI beepThatFails(UINT) {
  throw std::runtime_error("the sound failed");
}

class GuardedTick : public ScheduleTest {
 protected:
  void SetUp() override {
    ScheduleTest::SetUp();
    setWallClock(kStart);
    FakeWorld& w = fakeWorld();
    w.duringClockRead = [this] {
      if (clockFaults_ > 0) {
        --clockFaults_;
        throw std::runtime_error("the clock failed");
      }
    };
    w.duringLaunch = [](const ShellExecuteCall& launch) {
      if (launch.file == "refused")
        throw std::runtime_error("cannot launch refused");
    };
  }
  int clockFaults_ = 0;
};

TEST_F(GuardedTick, AClockFaultIsReportedAndTheMinuteIsCheckedOnceItPasses) {
  addTaskAt(kStart + 2 * kMinute, "at 10:02");
  addTaskAt(kStart + 5 * kMinute, "at 10:05");
  startMinuteScheduler();
  runTimersFor(40 * 1000);  // aligned at 10:01, nothing due
  clockFaults_ = 1;

  runTimersFor(kMinute);  // to 10:02:00.500: the tick at 10:02 fails
  EXPECT_EQ(boxTexts(),
            States{"Error: Tickwarden could not check the tasks due: the clock failed"});
  EXPECT_EQ(listState(), (States{"at 10:02+", "at 10:05+"}));
  EXPECT_EQ(fileBytesOrMissing(taskFile_), kMissingFile);

  runTimersFor(kMinute / 2);  // the retry a second later checks 10:02
  EXPECT_EQ(launched(), States{"at 10:02"});
  runTimersFor(3 * kMinute);  // and the timer goes on to 10:05
  EXPECT_EQ(launched(), (States{"at 10:02", "at 10:05"}));
  EXPECT_EQ(fakeWorld().timers.size(), 1u);
  EXPECT_EQ(boxTexts().size(), 1u);
}

// The firing's changes are saved before its action: an action that fails
// leaves its task retired, so that it never fires again.
TEST_F(GuardedTick, AFiringThatFailsLeavesItsTaskRetiredWhileTheFiringsBeforeItStay) {
  addTaskAt(kStart + kMinute, "fires");
  addTaskAt(kStart + kMinute, "refused");
  addTaskAt(kStart + 2 * kMinute, "next minute");
  startMinuteScheduler();

  runTimersFor(40 * 1000);  // the check at 10:01
  EXPECT_EQ(boxTexts(), States{"Error: Tickwarden could not carry out a due task: cannot launch "
                               "refused"});
  const States afterCheck{"next minute+", "refused-", "fires-"};
  EXPECT_EQ(listState(), afterCheck);
  EXPECT_EQ(fileState(taskFile_), afterCheck);

  runTimersFor(kMinute);  // 10:02 is checked as usual
  EXPECT_EQ(launched(), (States{"fires", "next minute"}));
  const States afterNext{"next minute-", "refused-", "fires-"};
  EXPECT_EQ(listState(), afterNext);
  EXPECT_EQ(fileState(taskFile_), afterNext);
  EXPECT_EQ(boxTexts().size(), 1u);
}

// Under fire a launch that fails is not tried again late at the next check,
// and the tasks after it in the check still act.
TEST_F(GuardedTick, ALateLaunchThatFailsIsNotTriedAgainAndTheOthersStillAct) {
  currentSettings().missedTasks = "fire";
  addTaskAt(kStart - kHour, "refused");
  addTaskAt(kStart - kHour, "late");
  addTaskAt(kStart + kMinute, "on time");
  startMinuteScheduler();

  runTimersFor(40 * 1000);  // the check at 10:01
  EXPECT_EQ(boxTexts(),
            States{"Error: Tickwarden could not handle the missed tasks: cannot launch refused"});
  EXPECT_EQ(launched(), (States{"late", "on time"}));
  runTimersFor(2 * kMinute);
  EXPECT_EQ(launched(), (States{"late", "on time"}));
  const States after{"on time-", "refused-", "late-"};
  EXPECT_EQ(listState(), after);
  EXPECT_EQ(fileState(taskFile_), after);
  EXPECT_EQ(boxTexts().size(), 1u);
}

// A check that throws in the first tick of the minute (here the popup's sound,
// which comes after every guarded step) has already handed over to the minute
// timer: the scheduler goes on, and its stop leaves no timer behind whose
// callback could outlive the module.
TEST_F(GuardedTick, ACheckThatThrowsAtTheHandOverLeavesOnlyTheMinuteTimerForTheStop) {
  environment().moduleInstance = GetModuleHandleA(nullptr);
  currentSettings().popupSound = "default";
  findPopupSound();
  ASSERT_TRUE(createPopupWindow());
  platform().messageBeep = beepThatFails;
  taskBook().add(Task(true, PopupWindow, CivilMinute{2024, 5, 17, 10, 1}, "Stretch", "", ""));
  addTaskAt(kStart + 2 * kMinute, "at 10:02");
  startMinuteScheduler();

  runTimersFor(40 * 1000);  // the check at 10:01 throws
  EXPECT_EQ(boxTexts(),
            States{"Error: Tickwarden could not wait for the first minute: the sound failed"});
  ASSERT_EQ(fakeWorld().timers.size(), 1u);
  EXPECT_EQ(fakeWorld().timers.begin()->first, schedulerTimer());
  EXPECT_EQ(fakeWorld().timers.begin()->second.callback, &minuteTimerTick);

  runTimersFor(kMinute);  // 10:02 is checked by the minute timer
  EXPECT_EQ(launched(), States{"at 10:02"});
  stopMinuteScheduler();
  EXPECT_TRUE(fakeWorld().timers.empty());
  EXPECT_EQ(boxTexts().size(), 1u);
  destroyPopupWindow();
}

}  // namespace
