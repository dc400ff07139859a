#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/task_book.h"
#include "clock.h"
#include "model/civil_time.h"
#include "module_state.h"
#include "platform.h"
#include "plugin_environment.h"
#include "schedule/minute_scheduler.h"
#include "system_error_text.h"
#include "schedule_fixture.h"
#include "support/error_box.h"

namespace {

constexpr int64_t kMinute = 60 * 1000;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;

// Start-up at 2024-05-17 10:00:20.500.
const int64_t kStart = wallMilliseconds(2024, 5, 17, 10, 0, 20, 500);

struct Check {
  int64_t minute;
  SYSTEMTIME at;
};

// Records every check that the timer callbacks make, with the clock at it.
class CheckRecorder {
 public:
  CheckRecorder() : last_(lastCheckedMinute()) {}
  void operator()() {
    if (lastCheckedMinute() == last_)
      return;
    last_ = lastCheckedMinute();
    checks.push_back({wallMinuteNumber(last_), wallClockNow()});
  }
  std::vector<Check> checks;

 private:
  CivilMinute last_;
};

int64_t minuteAt(int64_t wallMs) {
  return wallMinuteNumber(readingOf(toSystemTime(wallMs)).now.minute);
}

bool isActive(const char* name) {
  const TaskList& tasks = taskBook().tasks();
  for (int i = 0; i < tasks.count(); ++i)
    if (tasks.at(i).text() == std::string(name))
      return tasks.at(i).active();
  ADD_FAILURE() << "no task " << name;
  return false;
}

void addTaskAt(int64_t wallMs, const char* name) {
  taskBook().add(taskDueAt(toSystemTime(wallMs), name));
}

class MinuteScheduler : public ScheduleTest {
 protected:
  void SetUp() override {
    ScheduleTest::SetUp();
    setWallClock(kStart);
  }
};

TEST_F(MinuteScheduler, AlignsOnceThenChecksFromTheNextMinute) {
  addTaskAt(kStart, "start minute");
  addTaskAt(kStart + kMinute, "next minute");
  FakeWorld& w = fakeWorld();

  startMinuteScheduler();
  ASSERT_EQ(w.setTimerCalls.size(), 1u);
  EXPECT_EQ(w.setTimerCalls[0].requestedId, 0u);
  EXPECT_EQ(w.setTimerCalls[0].milliseconds, 1000u);
  EXPECT_EQ(w.setTimerCalls[0].callback, &alignToMinute);
  // The platform chooses the id; the one asked for was 0.
  const UINT_PTR alignmentTimer = schedulerTimer();
  EXPECT_NE(alignmentTimer, 0u);
  EXPECT_EQ(alignmentTimer, w.setTimerCalls[0].armedId);

  CheckRecorder recorder;
  runTimersFor(40 * 1000, std::ref(recorder));  // to 10:01:00.500
  ASSERT_EQ(recorder.checks.size(), 1u);
  EXPECT_EQ(recorder.checks[0].minute, minuteAt(kStart + kMinute));
  EXPECT_EQ(recorder.checks[0].at.wSecond, 0);
  EXPECT_TRUE(isActive("start minute"));
  EXPECT_FALSE(isActive("next minute"));

  // The minute timer is armed for 10:02:00.000, the alignment timer is gone,
  // and schedulerTimer() names the live one.
  EXPECT_EQ(w.killedTimers, std::vector<UINT_PTR>{alignmentTimer});
  ASSERT_EQ(w.timers.size(), 1u);
  EXPECT_EQ(schedulerTimer(), w.timers.begin()->first);
  EXPECT_EQ(w.timers.begin()->second.callback, &minuteTimerTick);
  EXPECT_EQ(w.setTimerCalls.back().milliseconds, 59500u);

  stopMinuteScheduler();
  EXPECT_TRUE(w.timers.empty());
  EXPECT_EQ(schedulerTimer(), 0u);
}

// However the timer's period errs, every minute of a week is checked exactly
// once, in its first second, by re-arming the one minute timer.
TEST_F(MinuteScheduler, ChecksEveryMinuteOfAWeekDespiteAnInexactPeriod) {
  struct Case {
    const char* name;
    int (*lateness)(UINT period);
  };
  const Case cases[] = {
      {"16 ms late", [](UINT) { return 16; }},
      {"5 ms early", [](UINT period) { return period >= 1000 ? -5 : 0; }},
      {"jittering", [](UINT period) { return static_cast<int>(period % 23) - 4; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    [&] {  // an ASSERT ends this row only
      freshCase(false);
      setWallClock(kStart);
      fakeWorld().lateness = c.lateness;
      addTaskAt(kStart + 3 * kDay + 7 * kHour, "day 3");
      addTaskAt(kStart + 7 * kDay - kMinute, "last minute");

      startMinuteScheduler();
      CheckRecorder recorder;
      runTimersFor(7 * kDay, std::ref(recorder));

      const int64_t first = minuteAt(kStart) + 1;
      const int64_t last = minuteAt(kStart + 7 * kDay - 1000);
      ASSERT_EQ(static_cast<int64_t>(recorder.checks.size()), last - first + 1);
      for (size_t i = 0; i < recorder.checks.size(); ++i) {
        ASSERT_EQ(recorder.checks[i].minute, first + static_cast<int64_t>(i)) << "check " << i;
        ASSERT_EQ(recorder.checks[i].at.wSecond, 0) << "check " << i;
      }
      EXPECT_FALSE(isActive("day 3"));
      EXPECT_FALSE(isActive("last minute"));

      // Every re-arm after the hand-over named the live timer.
      const UINT_PTR live = schedulerTimer();
      ASSERT_EQ(fakeWorld().timers.size(), 1u);
      EXPECT_EQ(fakeWorld().timers.begin()->first, live);
      for (const SetTimerCall& call : fakeWorld().setTimerCalls)
        if (call.callback == &minuteTimerTick && call.requestedId != 0) {
          ASSERT_EQ(call.requestedId, live);
        }
      stopMinuteScheduler();
    }();
  }
}

TEST_F(MinuteScheduler, EarlyTickReArmsForTheRealStartOfTheNextMinute) {
  fakeWorld().lateness = [](UINT period) { return period > 1000 ? -7 : 0; };
  startMinuteScheduler();
  CheckRecorder recorder;
  runTimersFor(40 * 1000 + kMinute / 2, std::ref(recorder));  // to 10:01:30.500
  // Made active after 10:01 was checked: a second check of 10:01 would fire it.
  addTaskAt(kStart + kMinute, "after its check");
  runTimersFor(kMinute / 2, std::ref(recorder));  // to 10:02:00.500
  EXPECT_TRUE(isActive("after its check"));

  // 10:01:00.500 checks and arms 59,500 ms, which fires 7 ms early at
  // 10:01:59.993: no second check of 10:01 but a 7 ms re-arm, which the
  // 10 ms timer minimum makes 10:02:00.003.
  ASSERT_EQ(recorder.checks.size(), 2u);
  EXPECT_EQ(recorder.checks[1].minute, minuteAt(kStart + 2 * kMinute));
  EXPECT_EQ(recorder.checks[1].at.wSecond, 0);
  EXPECT_EQ(recorder.checks[1].at.wMilliseconds, 3);
  std::vector<UINT> minuteDelays;
  for (const SetTimerCall& call : fakeWorld().setTimerCalls)
    if (call.callback == &minuteTimerTick)
      minuteDelays.push_back(call.milliseconds);
  EXPECT_EQ(minuteDelays, (std::vector<UINT>{59500, 7, 59997}));
}

TEST_F(MinuteScheduler, ClockSetBackGoesOnCheckingFromTheMinuteItLandsIn) {
  addTaskAt(wallMilliseconds(2024, 5, 17, 10, 20), "fired before the clock went back");
  startMinuteScheduler();
  CheckRecorder recorder;
  runTimersFor(30 * kMinute + 10 * 1000, std::ref(recorder));  // to 10:30:30.500
  ASSERT_EQ(recorder.checks.back().minute, minuteAt(kStart + 30 * kMinute));
  ASSERT_FALSE(isActive("fired before the clock went back"));
  const size_t checksBefore = recorder.checks.size();

  // An hour back, as at the end of daylight saving: the repeated minutes are
  // checked again, so a task made for one of them fires; fired tasks are
  // inactive and cannot fire twice.
  setWallClock(wallMilliseconds(2024, 5, 17, 9, 30, 30, 500));
  addTaskAt(wallMilliseconds(2024, 5, 17, 10, 10), "due in a repeated minute");
  runTimersFor(62 * kMinute, std::ref(recorder));  // to 10:32:30.500 on the set-back clock

  ASSERT_EQ(recorder.checks.size(), checksBefore + 62);
  EXPECT_EQ(recorder.checks[checksBefore].minute, minuteAt(wallMilliseconds(2024, 5, 17, 9, 31)));
  EXPECT_EQ(recorder.checks.back().minute, minuteAt(wallMilliseconds(2024, 5, 17, 10, 32)));
  EXPECT_FALSE(isActive("due in a repeated minute"));
  EXPECT_FALSE(isActive("fired before the clock went back"));
}

TEST_F(MinuteScheduler, ClockJumpForwardChecksTheMinuteItLandsIn) {
  startMinuteScheduler();
  CheckRecorder recorder;
  runTimersFor(4 * kMinute + 39600, std::ref(recorder));  // to 10:05:00.100
  ASSERT_EQ(recorder.checks.back().minute, minuteAt(wallMilliseconds(2024, 5, 17, 10, 5)));

  setWallClock(wallMilliseconds(2024, 5, 17, 12, 5, 30, 100));
  addTaskAt(wallMilliseconds(2024, 5, 17, 12, 5), "jumped over");
  addTaskAt(wallMilliseconds(2024, 5, 17, 12, 6), "landed in");
  const size_t checksBefore = recorder.checks.size();
  runTimersFor(60 * 1000, std::ref(recorder));  // to 12:06:30.100

  ASSERT_EQ(recorder.checks.size(), checksBefore + 1);
  EXPECT_EQ(recorder.checks.back().at.wSecond, 30);
  EXPECT_FALSE(isActive("landed in"));
  EXPECT_TRUE(isActive("jumped over"));
  // Re-armed for 12:07:00.000, not 60 s on.
  EXPECT_EQ(fakeWorld().setTimerCalls.back().milliseconds, 30000u);
}

// An action that holds up the check past the end of its minute (a suspend
// that returns three minutes later) gets the minute it returns in checked
// promptly rather than skipped.
TEST_F(MinuteScheduler, MinuteAfterALongActionIsStillChecked) {
  taskBook().add(taskDueAt(toSystemTime(kStart + 2 * kMinute), "suspend", Suspend));
  addTaskAt(wallMilliseconds(2024, 5, 17, 10, 5), "after resume");
  fakeWorld().duringSuspend = [] { fakeWorld().monotonic += 3 * kMinute + 5000; };

  startMinuteScheduler();
  CheckRecorder recorder;
  runTimersFor(40 * 1000 + 5 * kMinute, std::ref(recorder));  // past 10:06

  std::vector<int64_t> checkedMinutes;
  for (const Check& check : recorder.checks)
    checkedMinutes.push_back(check.minute - minuteAt(kStart));
  EXPECT_EQ(checkedMinutes, (std::vector<int64_t>{1, 2, 5, 6}));
  EXPECT_EQ(recorder.checks[2].at.wSecond, 5);
  EXPECT_FALSE(isActive("after resume"));
}

// A minute timer that cannot be set at the first minute leaves the alignment
// timer running: it checks each minute and hands over once a timer can be set.
TEST_F(MinuteScheduler, WithoutAMinuteTimerTheAlignmentTimerGoesOnChecking) {
  addTaskAt(kStart + kMinute, "first minute");
  addTaskAt(kStart + 2 * kMinute, "second minute");
  addTaskAt(kStart + 3 * kMinute, "third minute");
  FakeWorld& w = fakeWorld();
  ASSERT_TRUE(startMinuteScheduler());
  const UINT_PTR alignmentTimer = schedulerTimer();
  w.refuseTimers = true;
  CheckRecorder recorder;
  runTimersFor(40 * 1000 + kMinute, std::ref(recorder));  // to 10:02:00.500
  EXPECT_EQ(schedulerTimer(), alignmentTimer);
  EXPECT_TRUE(w.killedTimers.empty());
  EXPECT_FALSE(isActive("first minute"));
  EXPECT_FALSE(isActive("second minute"));

  w.refuseTimers = false;
  runTimersFor(kMinute, std::ref(recorder));  // to 10:03:00.500
  EXPECT_FALSE(isActive("third minute"));
  EXPECT_EQ(w.killedTimers, std::vector<UINT_PTR>{alignmentTimer});
  ASSERT_EQ(w.timers.size(), 1u);
  EXPECT_EQ(w.timers.begin()->second.callback, &minuteTimerTick);
  ASSERT_EQ(recorder.checks.size(), 3u);
  for (const Check& check : recorder.checks)
    EXPECT_EQ(check.at.wSecond, 0);
  EXPECT_TRUE(w.messageBoxes.empty());
}

TEST_F(MinuteScheduler, AnAlignmentTimerThatCannotBeSetIsToldWithTheSystemsReason) {
  environment().hostWindow = GetDesktopWindow();
  fakeWorld().refuseTimers = true;
  EXPECT_FALSE(startMinuteScheduler());
  EXPECT_EQ(schedulerTimer(), 0u);
  EXPECT_TRUE(
      isOnlyErrorBox(fakeWorld().messageBoxes, "Error", GetDesktopWindow(),
                     "Error setting the minute timer: " + systemErrorText(ERROR_NOT_ENOUGH_QUOTA)));
}

// The timer and the last checked minute are the module's state: a reset of
// the module states forgets them without stopping the timer.
TEST_F(MinuteScheduler, AResetOfTheModuleStatesForgetsTheTimerAndTheLastCheck) {
  startMinuteScheduler();
  runTimersFor(40 * 1000);  // aligned, and 10:01 checked
  const UINT_PTR timer = schedulerTimer();
  ASSERT_NE(timer, 0u);
  ASSERT_EQ(lastCheckedMinute(), (CivilMinute{2024, 5, 17, 10, 1}));
  resetModuleStates();
  EXPECT_EQ(schedulerTimer(), 0u);
  EXPECT_EQ(lastCheckedMinute(), CivilMinute{});
  EXPECT_EQ(fakeWorld().timers.count(timer), 1u);
  platform().killTimer(nullptr, timer);
}

}  // namespace
