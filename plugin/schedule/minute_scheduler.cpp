#include "schedule/minute_scheduler.h"

#include <string>
#include <utility>
#include <vector>

#include "book/task_book.h"
#include "clock.h"
#include "guard/entry_guard.h"
#include "model/overdue_tasks.h"
#include "model/occurrence.h"
#include "model/rule_grammar.h"
#include "model/row_format.h"
#include "platform.h"
#include "schedule/missed_tasks.h"
#include "schedule/popup_notice.h"
#include "schedule/task_actions.h"
#include "storage/settings.h"
#include "windows/list_paint.h"

namespace {

UINT_PTR timerId = 0;
CivilMinute lastChecked{};

constexpr UINT kAlignmentPeriodMs = 1000;
// Delay after a tick that failed: the minute is checked as soon as the fault
// has passed, and a fault that stays comes back only once a second.
constexpr UINT kRetryAfterFailureMs = 1000;
// Delay for a tick that must come as soon as the timer allows: the minute it
// would check began while the last check was still busy.
constexpr UINT kPromptTickMs = 1;

bool isNewMinute(const ClockReading& now) {
  return now.now.minute != lastChecked;
}

// Milliseconds from the reading to the start of the next minute; at least 1.
UINT millisecondsToNextMinute(const ClockReading& now) {
  const int second = now.second < 60 ? now.second : 59;
  const int millisecond = now.millisecond < 1000 ? now.millisecond : 999;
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
void armNextTick(ClockReading now, bool readAgain) {
  if (readAgain)
    now = readClock();
  const UINT delay = isNewMinute(now) ? kPromptTickMs : millisecondsToNextMinute(now);
  timerId = armTimer(timerId, delay, minuteTimerTick);
}

int firstDueTask(const CivilMinute& checked) {
  const TaskList& tasks = taskBook().tasks();
  for (int i = 0; i < tasks.count(); ++i)
    if (isDue(tasks.at(i), checked))
      return i;
  return -1;
}

// Carries out one due task, then retires it, past the minute that fired. The
// book is committed after every firing. A popup goes below the lines that the
// popup window shows still, so that none replaces another unseen.
void fireTask(int index, const CivilMinute& checked, std::vector<std::string>& failures) {
  TaskBook& book = taskBook();
  // An action may run a message loop (a launch, a suspend) in which commands
  // change the list: act on a copy, then find the task again by its id.
  const Task task = book.tasks().at(index);
  std::string failure = performTaskAction(task);
  if (!failure.empty())
    failures.push_back(std::move(failure));
  index = book.tasks().indexOfId(task.id());
  if (index != -1)
    book.retire(index, checked);
  book.commit();
}

// Active tasks with a rule whose minute passed unchecked (the machine slept,
// the host was not running, the clock jumped) move on, without firing, to
// their first occurrence from the checked minute on: one that falls on this
// very minute fires in this check. A task whose fields name no real minute
// stays as it is. Returns true when a task moved; the book is then committed
// once.
bool moveMissedTasks(const CivilMinute& checked) {
  OccurrenceBound justBefore(addWallMinutes(checked, -1));
  TaskBook& book = taskBook();
  bool moved = false;
  // Long lists hold many tasks of one rule: each text is read once in a row.
  std::string lastText;
  RepeatRule lastRule = RepeatRule::None;
  for (int i = 0; i < book.tasks().count(); ++i) {
    const Task& task = book.tasks().at(i);
    // The cheap tests first: most tasks lie ahead or have no rule.
    if (!task.active() || task.repeat()[0] == '\0' || !(task.when() < checked))
      continue;
    if (lastText != task.repeat()) {
      lastText = task.repeat();
      lastRule = taskRule(task);
    }
    const RepeatRule rule = lastRule;
    if (rule == RepeatRule::None)
      continue;
    if (const auto next = nextOccurrence(rule, task.when(), justBefore)) {
      book.editTask(i).moveTo(*next);
      moved = true;
    }
  }
  if (moved)
    book.commit();
  return moved;
}

struct CheckResult {
  int fired = 0;
  int missed = 0;
  bool moved = false;
  bool failed = false;
  // The error boxes of the programs that did not start, shown once the
  // timer is armed again.
  std::vector<std::string> actionFailures;
  // Actions ran, the file was saved or a box was shown: the clock must be
  // read again.
  bool tookLong() const { return fired > 0 || missed > 0 || moved || failed; }
};

// Handles the missed tasks, oldest first, then fires the due tasks one by
// one. Each firing is a step of its own: one that fails is put back, as
// before its action, and ends the check, since the task would otherwise be
// found due again at once; the firings before it stay. Then the popup's
// sound, once for the whole check, and the list's countdown.
CheckResult runCheck(const CivilMinute& checked) {
  CheckResult result;
  std::vector<std::string>& failures = result.actionFailures;
  const MissedCheck missed = handleMissedTasks(checked, failures);
  result.missed = missed.handled;
  result.failed = missed.failed;
  // What the missedTasks setting left: repeating tasks that are not reported
  // (under skip, or with a type outside 0 to 5) move on without a word.
  if (!runGuarded(GuardedStep{"move on the missed repeating tasks"},
                  [&] { result.moved = moveMissedTasks(checked); }))
    result.failed = true;
  for (int index = firstDueTask(checked); index >= 0; index = firstDueTask(checked)) {
    if (!runGuarded(GuardedStep{"carry out a due task"},
                    [index, &checked, &failures] { fireTask(index, checked, failures); })) {
      result.failed = true;
      break;
    }
    ++result.fired;
  }
  noticePopup(checked);
  // Rows that count down to their task change with every minute.
  if (formatShowsCountdown(currentSettings().format))
    refreshList();
  return result;
}

}  // namespace

CivilMinute lastCheckedMinute() {
  return lastChecked;
}

UINT_PTR schedulerTimer() {
  return timerId;
}

void startMinuteScheduler() {
  resetPopupNotice();
  lastChecked = readClock().now.minute;
  timerId = platform().setTimer(nullptr, 0, kAlignmentPeriodMs, alignToMinute);
}

void resetMinuteScheduler() {
  timerId = 0;
  lastChecked = CivilMinute{};
}

void stopMinuteScheduler() {
  if (timerId)
    platform().killTimer(nullptr, timerId);
  timerId = 0;
}

namespace {

// Waits for the first minute after start-up; at its first tick (normally at
// second 0) hands over to the minute timer and checks that minute at once.
void alignTick() {
  const ClockReading now = readClock();
  if (!isNewMinute(now))
    return;
  lastChecked = now.now.minute;
  const UINT_PTR minuteTimer =
      platform().setTimer(nullptr, 0, millisecondsToNextMinute(now), minuteTimerTick);
  const CheckResult check = runCheck(lastChecked);
  platform().killTimer(nullptr, timerId);
  timerId = minuteTimer;
  if (check.tookLong())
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
    lastChecked = now.now.minute;
    check = runCheck(lastChecked);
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
  runGuarded(GuardedStep{"arm the minute timer"},
             [] { timerId = armTimer(timerId, kRetryAfterFailureMs, minuteTimerTick); });
}

int checkDueTasks(const SYSTEMTIME& now) {
  const CheckResult check = runCheck(readingOf(now).now.minute);
  showActionFailures(check.actionFailures);
  return check.fired;
}
