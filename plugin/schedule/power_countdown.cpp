#include "schedule/power_countdown.h"

#include <string>
#include <utility>
#include <vector>

#include "guard/entry_guard.h"
#include "module_state.h"
#include "platform.h"
#include "schedule/task_actions.h"
#include "settings_values.h"
#include "storage/settings.h"
#include "storage/task_history.h"
#include "windows/countdown_window.h"

namespace {

struct CountdownState {
  PowerWarning warning;
  // The one-second timer (0 for none).
  UINT_PTR timerId = 0;
};

ModuleState<CountdownState> countdown;

constexpr UINT kSecondMs = 1000;

CountdownView viewOf(const PowerWarning& warning) {
  return CountdownView{warning.headline(), warning.taskTexts()};
}

const CountdownButtons kButtons{cancelPowerCountdown, runPowerCountdownNow};

// Takes what is counted down out of the state, stops the timer and destroys
// the window: whatever comes next (an action, a box, a message loop) finds
// no countdown, and a task that falls due meanwhile starts a new one.
PowerWarning endCountdown() {
  if (countdown->timerId)
    platform().killTimer(nullptr, countdown->timerId);
  countdown->timerId = 0;
  PowerWarning ended = std::exchange(countdown->warning, PowerWarning{});
  destroyCountdownWindow();
  return ended;
}

void recordCancelled(const PowerWarning& ended, const std::string& detail) {
  for (const Task& task : ended.tasks())
    recordTaskOutcome(task, TaskOutcome::Cancelled, detail);
}

// Runs the leading task's action; the tasks that joined it with a weaker or
// equal action do not act on their own, and are told of as cancelled.
void runAction(const PowerWarning& ended) {
  const Task& leader = ended.leader();
  const std::string overtaken = "overtaken by a " + std::string(taskTypeRow(leader.type()).name);
  for (size_t i = 0; i < ended.tasks().size(); ++i)
    if (i != ended.leaderIndex())
      recordTaskOutcome(ended.tasks()[i], TaskOutcome::Cancelled, overtaken);
  const std::string failure = performTaskAction(leader);
  if (!failure.empty())
    showActionFailures({failure});
}

}  // namespace

bool handToPowerCountdown(const Task& task) {
  const int seconds = powerWarningSeconds(currentSettings());
  if (seconds == 0 || !isPowerAction(task.type()))
    return false;
  if (countdown->warning.pending()) {
    countdown->warning.join(task, seconds);
    showCountdownWindow(viewOf(countdown->warning), kButtons);
    return true;
  }
  const UINT_PTR timer = platform().setTimer(nullptr, 0, kSecondMs, powerCountdownTick);
  if (!timer)
    return false;
  countdown->timerId = timer;
  countdown->warning.join(task, seconds);
  if (showCountdownWindow(viewOf(countdown->warning), kButtons))
    return true;
  // Without a window nobody could cancel: the action runs at its minute.
  endCountdown();
  return false;
}

void stopPowerCountdown() {
  if (!countdown->warning.pending() && !countdown->timerId && !countdownWindow())
    return;
  recordCancelled(endCountdown(), "the plug-in stopped or was reconfigured");
}

const PowerWarning& powerCountdown() {
  return countdown->warning;
}

UINT_PTR powerCountdownTimer() {
  return countdown->timerId;
}

void cancelPowerCountdown() {
  if (countdown->warning.pending())
    recordCancelled(endCountdown(), "");
}

void runPowerCountdownNow() {
  if (countdown->warning.pending())
    runAction(endCountdown());
}

void CALLBACK powerCountdownTick(HWND, UINT, UINT_PTR, DWORD) {
  runGuarded(GuardedStep{"count down to the power action"}, [] {
    if (!countdown->warning.pending()) {
      endCountdown();
      return;
    }
    if (countdown->warning.tick())
      runAction(endCountdown());
    else
      showCountdownWindow(viewOf(countdown->warning), kButtons);
  });
}
