// What one minute check costs when nothing is due, over the largest task
// list: tasks without a rule, and the same list with every task repeating,
// so that the search for passed repeating tasks reads every rule word. A
// further figure moves 100,000 passed daily tasks on in one check (one save);
// the same two figures for rules of a daily window and of times of the day.
// With missed tasks reported, the missed tasks of a check cost one step (a
// copy of the list), one ordering and one save, and each a report line.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "minute_check_setup.h"
#include "book/task_book.h"
#include "model/task_list.h"
#include "schedule/minute_scheduler.h"
#include "storage/settings.h"

namespace {

constexpr int kRuns = 15;

// Active tasks later than the checked minute, half of them active.
void fillList(const char* word, int year) {
  TaskList& tasks = taskBook().editTasks();
  tasks.clear();
  for (int i = 0; i < kMaxTaskCount; ++i) {
    Task task(i % 2 == 0, RunProgram, CivilMinute{year, 1 + i % 12, 1 + i % 28, i % 24, i % 60},
              "bench", "C:\\Tools\\program.exe", "");
    task.setRepeat(word);
    tasks.append(task);
  }
}

void printCheck(const char* what, const char* word) {
  const double ms = medianMilliseconds(
      kRuns, [word] { fillList(word, 2032); }, [] { checkDueTasks(checkedMinute()); });
  std::printf("  %-44s %8.2f ms\n", what, ms);
}

}  // namespace

int main() {
  connectWithoutTaskFile();
  std::printf("minute check over %d tasks, nothing due (median of %d)\n", kMaxTaskCount, kRuns);
  printCheck("no task has a rule", "");
  printCheck("every task is daily, none has passed", "daily");
  printCheck("every task has an unknown word", "fortnightly");
  const double moved = medianMilliseconds(
      kRuns, [] { fillList("daily", 2030); }, [] { checkDueTasks(checkedMinute()); });
  std::printf("  %-44s %8.2f ms\n", "every active task daily and passed: moved on", moved);
  const struct {
    const char* rule;
    const char* name;
  } newer[] = {{"every 45 minutes from 09:00 to 17:00", "45-minute window 09:00-17:00"},
               {"daily at 08:00,13:00,20:00", "daily at 08:00,13:00,20:00"}};
  for (const auto& each : newer) {
    printCheck((std::string(each.name) + ", none has passed").c_str(), each.rule);
    const char* rule = each.rule;
    const double passed = medianMilliseconds(
        kRuns, [rule] { fillList(rule, 2030); }, [] { checkDueTasks(checkedMinute()); });
    std::printf("  %-44s %8.2f ms\n", (std::string(each.name) + ", passed: moved on").c_str(),
                passed);
  }

  currentSettings().missedTasks = "notify";
  printCheck("missedTasks notify, none has passed", "");
  for (int passed : {1, 100, 10000}) {
    const double reported = medianMilliseconds(
        5,
        [passed] {
          fillList("", 2032);
          for (int i = 0; i < passed; ++i)
            taskBook().editTask(2 * i).setYear(2030);
        },
        [] { checkDueTasks(checkedMinute()); });
    const std::string what = "missedTasks notify, " + std::to_string(passed) + " passed: reported";
    std::printf("  %-44s %8.2f ms\n", what.c_str(), reported);
  }
  return 0;
}
