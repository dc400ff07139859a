#include "schedule/minute_scheduler.h"

#include <vector>

#include "model/recurrence.h"
#include "platform.h"
#include "plugin_state.h"
#include "schedule/missed_tasks.h"
#include "schedule/retire_task.h"
#include "schedule/task_actions.h"
#include "storage/task_file.h"
#include "windows/entry_guard.h"
#include "windows/list_window.h"
#include "windows/popup_window.h"

namespace {

constexpr UINT kAlignmentPeriodMs = 1000;
// Delay after a tick that failed: the minute is checked as soon as the fault
// has passed, and a fault that stays comes back only once a second.
constexpr UINT kRetryAfterFailureMs = 1000;
// Delay for a tick that must come as soon as the timer allows: the minute it
// would check began while the last check was still busy.
constexpr UINT kPromptTickMs = 1;

SYSTEMTIME readClock() {
  SYSTEMTIME now{};
  platform().getLocalTime(&now);
  return now;
}

bool isNewMinute(const SYSTEMTIME& now) {
  return minuteNumber(now) != pluginState().lastCheckedMinute;
}

// Milliseconds from the reading to the start of the next minute; at least 1.
UINT millisecondsToNextMinute(const SYSTEMTIME& now) {
  const int second = now.wSecond < 60 ? now.wSecond : 59;
  const int millisecond = now.wMilliseconds < 1000 ? now.wMilliseconds : 999;
  return static_cast<UINT>((60 - second) * 1000 - millisecond);
}

// Arms the timer with the given id again (or a new one for id 0) and keeps
// timerId naming the live timer.
UINT_PTR armTimer(UINT_PTR id, UINT milliseconds, TIMERPROC callback) {
  const UINT_PTR armed = platform().setTimer(nullptr, id, milliseconds, callback);
  return armed ? armed : id;
}

// Arms the minute timer for the next minute to check, reading the clock again
// when the check may have taken long (an action ran).
void armNextTick(SYSTEMTIME now, bool readAgain) {
  if (readAgain)
    now = readClock();
  const UINT delay = isNewMinute(now) ? kPromptTickMs : millisecondsToNextMinute(now);
  PluginState& s = pluginState();
  s.timerId = armTimer(s.timerId, delay, minuteTimerTick);
}

bool isDue(const Task& task, const SYSTEMTIME& now) {
  return task.active() && task.hour() == now.wHour && task.minute() == now.wMinute &&
         task.day() == now.wDay && task.month() == now.wMonth && task.year() == now.wYear;
}

int firstDueTask(const SYSTEMTIME& now) {
  const TaskList& tasks = pluginState().tasks;
  for (int i = 0; i < tasks.count(); ++i)
    if (isDue(tasks.at(i), now))
      return i;
  return -1;
}

// A popup task's action. While missed tasks are reported, every popup of one
// check is a line of the one popup, so that none replaces another unseen.
void carryOut(const Task& task, std::vector<PopupLine>* lines) {
  if (lines && task.type() == PopupWindow) {
    lines->push_back(PopupLine{task.text(), task.text()});
    showPopupLines(*lines);
  } else {
    performTaskAction(task);
  }
}

// Carries out one due task, then retires it, past the minute that fired. The
// list is ordered, saved and redrawn after every firing.
void fireTask(int index, const SYSTEMTIME& now, std::vector<PopupLine>* lines) {
  PluginState& s = pluginState();
  // An action may run a message loop (a launch, a suspend) in which commands
  // change the list: act on a copy, then find the task again by its id.
  const Task task = s.tasks.at(index);
  carryOut(task, lines);
  index = s.tasks.indexOfId(task.id());
  if (index != -1)
    retireTask(index, minuteOfReading(now));
  s.tasks.orderTasks(s.selectedIndex);
  saveTasks();
  refreshList();
}

// Active tasks with a rule whose minute passed unchecked (the machine slept,
// the host was not running, the clock jumped) move on, without firing, to
// their first occurrence from the checked minute on: one that falls on this
// very minute fires in this check. A task whose fields name no real minute
// stays as it is. Returns true when a task moved; the list is then ordered,
// saved once and redrawn.
bool moveMissedTasks(const SYSTEMTIME& now) {
  const CivilMinute checked = minuteOfReading(now);
  const CivilMinute justBefore = addWallMinutes(checked, -1);
  PluginState& s = pluginState();
  bool moved = false;
  for (int i = 0; i < s.tasks.count(); ++i) {
    Task& task = s.tasks.at(i);
    if (!task.active())
      continue;
    const RepeatRule rule = taskRule(task);
    if (rule == RepeatRule::None || !(minuteOfTask(task) < checked))
      continue;
    if (const auto next = nextOccurrence(rule, minuteOfTask(task), justBefore)) {
      moveTaskTo(task, *next);
      moved = true;
    }
  }
  if (moved) {
    s.tasks.orderTasks(s.selectedIndex);
    saveTasks();
    refreshList();
  }
  return moved;
}

struct CheckResult {
  int fired = 0;
  int missed = 0;
  bool moved = false;
  bool failed = false;
  // Actions ran, the file was saved or a box was shown: the clock must be
  // read again.
  bool tookLong() const { return fired > 0 || missed > 0 || moved || failed; }
};

// Handles the missed tasks, oldest first, then fires the due tasks one by
// one. Each firing is a step of its own: one that fails is put back, as
// before its action, and ends the check, since the task would otherwise be
// found due again at once; the firings before it stay.
CheckResult runCheck(const SYSTEMTIME& now) {
  CheckResult result;
  std::vector<PopupLine> lines;
  const MissedCheck missed = handleMissedTasks(now, lines);
  result.missed = missed.handled;
  result.failed = missed.failed;
  // What the missedTasks setting left: repeating tasks that are not reported
  // (under skip, or with a type outside 0 to 5) move on without a word.
  if (!runGuarded(GuardedStep{"move on the missed repeating tasks", true},
                  [&] { result.moved = moveMissedTasks(now); }))
    result.failed = true;
  std::vector<PopupLine>* gathered =
      missedTasksMode(pluginState().settings) == MissedTasksMode::Skip ? nullptr : &lines;
  for (int index = firstDueTask(now); index >= 0; index = firstDueTask(now)) {
    if (!runGuarded(GuardedStep{"carry out a due task", true},
                    [index, &now, gathered] { fireTask(index, now, gathered); })) {
      result.failed = true;
      break;
    }
    ++result.fired;
  }
  return result;
}

}  // namespace

int64_t minuteNumber(const SYSTEMTIME& time) {
  // Days from the civil date (March-based years, so February comes last).
  const int64_t month = time.wMonth;
  const int64_t year = static_cast<int64_t>(time.wYear) - (month <= 2 ? 1 : 0);
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + time.wDay - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  const int64_t days = era * 146097 + dayOfEra;
  return (days * 24 + time.wHour) * 60 + time.wMinute;
}

int64_t lastCheckedMinute() {
  return pluginState().lastCheckedMinute;
}

void startMinuteScheduler() {
  pluginState().lastCheckedMinute = minuteNumber(readClock());
  PluginState& s = pluginState();
  s.timerId = platform().setTimer(nullptr, 0, kAlignmentPeriodMs, alignToMinute);
}

void stopMinuteScheduler() {
  PluginState& s = pluginState();
  if (s.timerId)
    platform().killTimer(nullptr, s.timerId);
  s.timerId = 0;
}

namespace {

// Waits for the first minute after start-up; at its first tick (normally at
// second 0) hands over to the minute timer and checks that minute at once.
void alignTick() {
  const SYSTEMTIME now = readClock();
  if (!isNewMinute(now))
    return;
  pluginState().lastCheckedMinute = minuteNumber(now);
  const UINT_PTR minuteTimer =
      platform().setTimer(nullptr, 0, millisecondsToNextMinute(now), minuteTimerTick);
  const CheckResult check = runCheck(now);
  PluginState& s = pluginState();
  platform().killTimer(nullptr, s.timerId);
  s.timerId = minuteTimer;
  if (check.tookLong())
    armNextTick(now, true);
}

// Checks the minute of this tick unless it was checked already, then arms the
// timer for the start of the next minute.
void minuteTick() {
  const SYSTEMTIME now = readClock();
  CheckResult check;
  if (isNewMinute(now)) {
    pluginState().lastCheckedMinute = minuteNumber(now);
    check = runCheck(now);
  }
  armNextTick(now, check.tookLong());
}

}  // namespace

// A failed alignment tick needs nothing more: the alignment timer ticks again
// in a second.
void CALLBACK alignToMinute(HWND, UINT, UINT_PTR, DWORD) {
  runGuarded(GuardedStep{"wait for the first minute", false}, [] { alignTick(); });
}

void CALLBACK minuteTimerTick(HWND, UINT, UINT_PTR, DWORD) {
  if (runGuarded(GuardedStep{"check the tasks due", false}, [] { minuteTick(); }))
    return;
  // The tick may have stopped before it armed the timer for the next minute.
  runGuarded(GuardedStep{"arm the minute timer", false}, [] {
    PluginState& s = pluginState();
    s.timerId = armTimer(s.timerId, kRetryAfterFailureMs, minuteTimerTick);
  });
}

int checkDueTasks(const SYSTEMTIME& now) {
  return runCheck(now).fired;
}
