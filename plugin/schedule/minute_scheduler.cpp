#include "schedule/minute_scheduler.h"

#include <string>

#include "clock.h"
#include "guard/entry_guard.h"
#include "module_state.h"
#include "platform.h"
#include "schedule/minute_check.h"
#include "schedule/popup_notice.h"
#include "system_error_text.h"
#include "schedule/task_actions.h"
#include "ui/window_class.h"

namespace {

struct SchedulerState {
  // The timer that runs (0 for none).
  UINT_PTR timerId = 0;
  CivilMinute lastChecked{};
};

ModuleState<SchedulerState> scheduler;

constexpr UINT kAlignmentPeriodMs = 1000;
// Delay after a tick that failed: the minute is checked as soon as the fault
// has passed, and a fault that stays comes back only once a second.
constexpr UINT kRetryAfterFailureMs = 1000;
// Delay for a tick that must come as soon as the timer allows: the minute it
// would check began while the last check was still busy.
constexpr UINT kPromptTickMs = 1;

bool isNewMinute(const ClockReading& now) {
  return now.now.minute != scheduler->lastChecked;
}

// Milliseconds from the reading to the start of the next minute; at least 1.
UINT millisecondsToNextMinute(const ClockReading& now) {
  const int second = now.second < 60 ? now.second : 59;
  const int millisecond = now.millisecond < 1000 ? now.millisecond : 999;
  return static_cast<UINT>((60 - second) * 1000 - millisecond);
}

// Arms the timer with the given id again (or a new one for id 0); returns
// the id of the live timer.
UINT_PTR armTimer(UINT_PTR id, UINT milliseconds, TIMERPROC callback) {
  const UINT_PTR armed = platform().setTimer(nullptr, id, milliseconds, callback);
  return armed ? armed : id;
}

// Arms the minute timer for the next minute to check, reading the clock again
// when the check may have taken long (an action ran).
void armNextTick(ClockReading now, bool readAgain) {
  if (readAgain)
    now = readClock();
  const UINT delay = isNewMinute(now) ? kPromptTickMs : millisecondsToNextMinute(now);
  scheduler->timerId = armTimer(scheduler->timerId, delay, minuteTimerTick);
}

}  // namespace

CivilMinute lastCheckedMinute() {
  return scheduler->lastChecked;
}

UINT_PTR schedulerTimer() {
  return scheduler->timerId;
}

bool startMinuteScheduler() {
  resetPopupNotice();
  scheduler->lastChecked = readClock().now.minute;
  scheduler->timerId = platform().setTimer(nullptr, 0, kAlignmentPeriodMs, alignToMinute);
  if (scheduler->timerId)
    return true;
  const std::string reason = systemErrorText(platform().getLastError());
  showErrorBox(("Error setting the minute timer: " + reason).c_str());
  return false;
}

void resetMinuteScheduler() {
  *scheduler = SchedulerState{};
}

void stopMinuteScheduler() {
  if (scheduler->timerId)
    platform().killTimer(nullptr, scheduler->timerId);
  scheduler->timerId = 0;
}

namespace {

// Waits for the first minute after start-up; at its first tick (normally at
// second 0) hands over to the minute timer and checks that minute at once.
void alignTick() {
  const ClockReading now = readClock();
  if (!isNewMinute(now))
    return;
  scheduler->lastChecked = now.now.minute;
  // The hand-over comes before the check: a check that throws must leave the
  // live timer where stopMinuteScheduler finds it, or its callback could
  // outlive the module. Without a minute timer the alignment timer stays and
  // tries the hand-over again at the next minute.
  const UINT_PTR minuteTimer =
      platform().setTimer(nullptr, 0, millisecondsToNextMinute(now), minuteTimerTick);
  if (minuteTimer) {
    platform().killTimer(nullptr, scheduler->timerId);
    scheduler->timerId = minuteTimer;
  }
  const CheckResult check = runMinuteCheck(scheduler->lastChecked);
  if (minuteTimer && check.tookLong())
    armNextTick(now, true);
  showActionFailures(check.actionFailures);
}

// Checks the minute of this tick unless it was checked already, then arms the
// timer for the start of the next minute. Error boxes come last: their
// message loop runs the ticks that come meanwhile.
void minuteTick() {
  const ClockReading now = readClock();
  CheckResult check;
  if (isNewMinute(now)) {
    scheduler->lastChecked = now.now.minute;
    check = runMinuteCheck(scheduler->lastChecked);
  }
  armNextTick(now, check.tookLong());
  showActionFailures(check.actionFailures);
}

}  // namespace

// A failed alignment tick needs nothing more: the alignment timer ticks again
// in a second.
void CALLBACK alignToMinute(HWND, UINT, UINT_PTR, DWORD) {
  runGuarded(GuardedStep{"wait for the first minute"}, [] { alignTick(); });
}

void CALLBACK minuteTimerTick(HWND, UINT, UINT_PTR, DWORD) {
  if (runGuarded(GuardedStep{"check the tasks due"}, [] { minuteTick(); }))
    return;
  // The tick may have stopped before it armed the timer for the next minute.
  runGuarded(GuardedStep{"arm the minute timer"}, [] {
    scheduler->timerId = armTimer(scheduler->timerId, kRetryAfterFailureMs, minuteTimerTick);
  });
}

int checkDueTasks(const SYSTEMTIME& now) {
  const CheckResult check = runMinuteCheck(readingOf(now).now.minute);
  showActionFailures(check.actionFailures);
  return check.fired;
}
