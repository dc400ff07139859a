// The countdown before a power action: what the minute check hands it, what
// the window shows each second, and what runs at zero, on "Now" and on
// "Cancel".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "book/task_book.h"
#include "model/power_warning.h"
#include "schedule/minute_scheduler.h"
#include "schedule/power_countdown.h"
#include "schedule_fixture.h"
#include "storage/settings.h"
#include "windows/countdown_window.h"

namespace {

using Calls = std::vector<std::string>;

// Friday 2024-05-17 23:00, a few milliseconds into the minute.
const int64_t kDue = wallMilliseconds(2024, 5, 17, 23, 0, 0, 40);

const std::string kShutdownCall = "exit 8 reason 0";

class PowerCountdown : public ScheduleTest {
 protected:
  void SetUp() override {
    ScheduleTest::SetUp();
    setWallClock(kDue);
  }
  void TearDown() override {
    stopPowerCountdown();
    ScheduleTest::TearDown();
  }

  static void warnFor(int seconds) { currentSettings().powerWarningSecondsValue = seconds; }
  static void addDue(const char* name, int type) {
    taskBook().add(taskDueAt(wallClockNow(), name, type));
  }
  // The minute check of the due minute.
  static void checkTheMinute() { checkDueTasks(wallClockNow()); }
};

// The window's button as a click on it reaches the window.
void click(HWND button) {
  ASSERT_TRUE(IsWindow(button));
  SendMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

std::string headlineShown() {
  const CountdownWindowState* window = countdownWindowState();
  return window ? window->view.headline : "(no window)";
}

TEST_F(PowerCountdown, RunsOutAndActsOnceAtZeroAfterTheTaskWasRetiredAndSaved) {
  warnFor(3);
  addDue("Night", Shutdown);
  checkTheMinute();

  // The task is retired and saved when it falls due; nothing ran yet.
  EXPECT_EQ(taskStates(), std::vector<std::string>{"Night-"});
  EXPECT_EQ(savedTaskStates(taskFile_), std::vector<std::string>{"Night-"});
  EXPECT_TRUE(fakeWorld().calls.empty());
  const HWND window = countdownWindow();
  ASSERT_TRUE(IsWindow(window));
  EXPECT_TRUE(IsWindowVisible(window));
  const LONG_PTR extended = GetWindowLongPtrA(window, GWL_EXSTYLE);
  EXPECT_TRUE(extended & WS_EX_TOPMOST);
  EXPECT_TRUE(extended & WS_EX_NOACTIVATE);
  EXPECT_NE(GetForegroundWindow(), window);
  EXPECT_EQ(headlineShown(), "Shutdown in 3 s");
  EXPECT_EQ(countdownWindowState()->view.texts, "Night");

  std::vector<std::string> shown;
  runTimersFor(2999, [&] { shown.push_back(headlineShown()); });
  EXPECT_EQ(shown, (std::vector<std::string>{"Shutdown in 2 s", "Shutdown in 1 s"}));
  EXPECT_TRUE(fakeWorld().calls.empty());
  runTimersFor(1);
  EXPECT_EQ(fakeWorld().calls, Calls{kShutdownCall});
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(powerCountdownTimer(), 0u);
  EXPECT_FALSE(powerCountdown().pending());
  runTimersFor(10000);
  EXPECT_EQ(fakeWorld().calls, Calls{kShutdownCall});
}

TEST_F(PowerCountdown, NowActsAtOnceAndCancelOrCloseNeverActsAndLeavesTheTaskMovedOn) {
  struct Case {
    const char* button;
    Calls calls;
  };
  // Closing the window (Alt+F4) is "Cancel".
  const Case cases[] = {{"Now", {"exit 2 reason 0"}}, {"Cancel", {}}, {"close", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    freshCase(false);
    setWallClock(kDue);
    warnFor(60);
    Task daily = taskDueAt(wallClockNow(), "Updates", Restart);
    daily.setRepeat("daily");
    taskBook().add(daily);
    checkTheMinute();
    runTimersFor(5000);
    ASSERT_EQ(headlineShown(), "Restart in 55 s");
    const UINT_PTR timer = powerCountdownTimer();

    const CountdownWindowState* window = countdownWindowState();
    const std::string button = c.button;
    if (button == "close")
      SendMessageA(window->window, WM_CLOSE, 0, 0);
    else
      click(button == "Now" ? window->nowButton : window->cancelButton);
    EXPECT_EQ(fakeWorld().calls, c.calls);
    EXPECT_EQ(countdownWindow(), nullptr);
    EXPECT_EQ(fakeWorld().timers.count(timer), 0u) << "the timer is stopped";
    runTimersFor(120 * 1000);
    EXPECT_EQ(fakeWorld().calls, c.calls);
    // Moved on to tomorrow when it fell due, whatever the button.
    ASSERT_EQ(taskBook().tasks().count(), 1);
    const Task& task = taskBook().tasks().at(0);
    EXPECT_TRUE(task.active());
    EXPECT_EQ(task.day(), 18);
    EXPECT_TRUE(fakeWorld().messageBoxes.empty());
  }
}

// Two power tasks of one minute share one countdown: the stronger action
// runs, once; both texts are shown.
TEST_F(PowerCountdown, TwoTasksInOneMinuteRunTheStrongerActionOnce) {
  warnFor(5);
  addDue("Log off", Logoff);
  addDue("Power off", Shutdown);
  checkTheMinute();
  EXPECT_EQ(headlineShown(), "Shutdown in 5 s");
  EXPECT_EQ(countdownWindowState()->view.texts, "Log off / Power off");
  EXPECT_EQ(fakeWorld().setTimerCalls.size(), 1u) << "one timer for both";
  runTimersFor(60 * 1000);
  EXPECT_EQ(fakeWorld().calls, Calls{kShutdownCall});
  std::vector<std::string> states = taskStates();
  std::sort(states.begin(), states.end());
  EXPECT_EQ(states, (std::vector<std::string>{"Log off-", "Power off-"}));
}

// A stronger task of a later minute takes the lead and the full warning; a
// weaker one joins and the end stays.
TEST_F(PowerCountdown, ALaterTaskJoinsTheCountdownThatRuns) {
  warnFor(90);
  addDue("Nap", Suspend);
  checkTheMinute();
  runTimersFor(60 * 1000);
  setWallClock(kDue + 60 * 1000);
  EXPECT_EQ(headlineShown(), "Suspend in 30 s");
  addDue("Bedtime", Shutdown);
  checkTheMinute();
  EXPECT_EQ(headlineShown(), "Shutdown in 90 s");
  runTimersFor(20 * 1000);
  setWallClock(kDue + 120 * 1000);
  addDue("Away", Logoff);
  checkTheMinute();
  EXPECT_EQ(headlineShown(), "Shutdown in 70 s");
  EXPECT_EQ(countdownWindowState()->view.texts, "Nap / Bedtime / Away");
  runTimersFor(69 * 1000);
  EXPECT_TRUE(fakeWorld().calls.empty());
  runTimersFor(1000);
  EXPECT_EQ(fakeWorld().calls, Calls{kShutdownCall});
}

// Without the setting (or with 0 or a negative value) every power task acts
// at its minute exactly as it always has: no timer, no window.
TEST_F(PowerCountdown, WithoutTheSettingTheActionsRunAtTheirMinute) {
  struct Case {
    int type;
    std::string call;
  };
  const Case cases[] = {
      {Logoff, "exit 0 reason 0"}, {Restart, "exit 2 reason 0"}, {Shutdown, kShutdownCall}};
  // The first: no key, the settings as a start without the key leaves them.
  const char* const settings[] = {nullptr, "0", "-5"};
  for (const char* setting : settings) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << "setting " << (setting ? setting : "absent") << ", type " << c.type);
      freshCase(false);
      setWallClock(kDue);
      if (setting)
        warnFor(std::stoi(setting));
      addDue("task", c.type);
      checkTheMinute();
      EXPECT_EQ(fakeWorld().calls, Calls{c.call});
      EXPECT_TRUE(fakeWorld().setTimerCalls.empty());
      EXPECT_EQ(countdownWindow(), nullptr);
    }
  }
  // Suspend asks for the privilege first, then the power state, as always.
  freshCase(false);
  setWallClock(kDue);
  addDue("nap", Suspend);
  checkTheMinute();
  EXPECT_EQ(fakeWorld().calls.back(), "power suspend 1 force 0");
  EXPECT_EQ(countdownWindow(), nullptr);
}

// A power task whose minute passed unchecked is still only reported, also
// when missed tasks fire: no countdown, no action.
TEST_F(PowerCountdown, AMissedPowerTaskGetsNoCountdown) {
  warnFor(30);
  currentSettings().missedTasks = "fire";
  taskBook().add(taskDueAt(toSystemTime(kDue - 5 * 60 * 1000), "Missed night", Shutdown));
  checkTheMinute();
  EXPECT_EQ(taskStates(), std::vector<std::string>{"Missed night-"});
  EXPECT_EQ(countdownWindow(), nullptr);
  EXPECT_FALSE(powerCountdown().pending());
  runTimersFor(60 * 1000);
  EXPECT_TRUE(fakeWorld().calls.empty());
}

// Popup and program tasks never wait for a countdown.
TEST_F(PowerCountdown, OtherTasksActAtOnceBesideACountdown) {
  warnFor(30);
  addDue("Shutdown soon", Shutdown);
  addDue("C:\\backup.exe", RunProgram);
  checkTheMinute();
  ASSERT_EQ(fakeWorld().launches.size(), 1u);
  EXPECT_EQ(fakeWorld().launches[0].file, "C:\\backup.exe");
  EXPECT_EQ(countdownWindowState()->view.texts, "Shutdown soon");
}

// A refused action is told of in its box, as at the minute.
TEST_F(PowerCountdown, ARefusedActionAtZeroShowsItsBox) {
  warnFor(1);
  fakeWorld().exitResults = {FALSE, FALSE};
  addDue("Night", Shutdown);
  checkTheMinute();
  EXPECT_TRUE(fakeWorld().messageBoxes.empty());
  runTimersFor(1000);
  ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
  EXPECT_EQ(fakeWorld().messageBoxes[0].caption, "Tickwarden");
  EXPECT_EQ(fakeWorld().messageBoxes[0].text.rfind("The system refused the task's shutdown: ", 0),
            0u);
}

// Without a timer nobody would ever see the countdown end: the action runs at
// its minute as without the setting.
TEST_F(PowerCountdown, ATimerThatCannotBeSetActsAtTheMinute) {
  warnFor(30);
  fakeWorld().refuseTimers = true;
  addDue("Night", Shutdown);
  checkTheMinute();
  EXPECT_EQ(fakeWorld().calls, Calls{kShutdownCall});
  EXPECT_EQ(countdownWindow(), nullptr);
}

// The plug-in's stop ends the countdown: the timer and the window go, and
// nothing runs afterwards, also after a new start.
TEST_F(PowerCountdown, AStopDuringTheCountdownRunsNothingLater) {
  warnFor(30);
  addDue("Night", Shutdown);
  checkTheMinute();
  runTimersFor(10 * 1000);
  const UINT_PTR timer = powerCountdownTimer();
  ASSERT_NE(timer, 0u);
  stopPowerCountdown();
  EXPECT_EQ(countdownWindow(), nullptr);
  EXPECT_EQ(fakeWorld().timers.count(timer), 0u);
  EXPECT_FALSE(powerCountdown().pending());
  runTimersFor(120 * 1000);
  EXPECT_TRUE(fakeWorld().calls.empty());
  EXPECT_EQ(savedTaskStates(taskFile_), std::vector<std::string>{"Night-"});
}

}  // namespace
