// What one minute check costs over the largest task list when the tasks
// carry the rules beyond the five words: every task another kind of rule,
// none passed and all passed; and 100,000 tasks "every 5 minutes" missed for
// a year, each of which moves to its first occurrence in one step. The same
// list without rules is the figure to compare with.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "minute_check_setup.h"
#include "book/task_book.h"
#include "model/task_list.h"
#include "schedule/minute_scheduler.h"

namespace {

constexpr int kRuns = 9;

const char* const kRules[] = {
    "",
    "daily",
    "weekdays",
    "weekly",
    "monthly",
    "yearly",
    "hourly",
    "every 45 minutes",
    "every 3 hours",
    "every 3 days",
    "every 2 weeks",
    "every 6 months",
    "every 2 years",
    "mon,wed,fri",
    "every 2 weeks until 2035-12-31",
    "mon,wed,fri until 2035-12-31",
};
constexpr int kRuleCount = sizeof kRules / sizeof kRules[0];

// The tasks' minutes are multiples of 5, and every rule steps by whole
// multiples of 5 minutes: none falls due at the checked minute 11:22, so the
// figures are of the search and the moves alone (each task that falls due is
// a step of its own).
int32_t minuteOf(int i) {
  return 5 * (i % 12);
}

// Active tasks, one rule after another, in the given year.
void fillMixed(int year) {
  TaskList& tasks = taskBook().editTasks();
  tasks.clear();
  for (int i = 0; i < kMaxTaskCount; ++i) {
    Task task(true, RunProgram, CivilMinute{year, 1 + i % 12, 1 + i % 28, i % 24, minuteOf(i)},
              "bench", "C:\\Tools\\program.exe", "");
    task.setRepeat(kRules[i % kRuleCount]);
    tasks.append(task);
  }
}

// Active tasks with the rule at minutes of the day a year before the checked
// minute.
void fillStale(const char* rule) {
  TaskList& tasks = taskBook().editTasks();
  tasks.clear();
  for (int i = 0; i < kMaxTaskCount; ++i) {
    Task task(true, RunProgram, CivilMinute{2030, 7, 20, i % 24, minuteOf(i)}, "bench",
              "C:\\Tools\\program.exe", "");
    task.setRepeat(rule);
    tasks.append(task);
  }
}

void fillWithoutRules() {
  fillMixed(2032);
  TaskList& tasks = taskBook().editTasks();
  for (int i = 0; i < tasks.count(); ++i)
    tasks.at(i).setRepeat("");
}

void print(const char* what, void (*fill)()) {
  const double ms = medianMilliseconds(kRuns, fill, [] { checkDueTasks(checkedMinute()); });
  std::printf("  %-58s %8.2f ms\n", what, ms);
}

}  // namespace

int main() {
  connectWithoutTaskFile();
  std::printf("minute check over %d tasks (median of %d)\n", kMaxTaskCount, kRuns);
  print("no task has a rule, none passed", fillWithoutRules);
  print("16 kinds of rule in turn, none passed", [] { fillMixed(2032); });
  print("16 kinds of rule in turn, all passed: moved on", [] { fillMixed(2030); });
  print("every 5 minutes, missed for a year: moved on", [] { fillStale("every 5 minutes"); });
  // The same list under a rule of the wall clock, as the five words had it.
  print("daily, missed for a year: moved on", [] { fillStale("daily"); });
  return 0;
}
