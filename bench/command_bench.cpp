// What one broadcast command costs on the largest task list, through the
// list window's procedure as the host delivers it (so the guarded step and
// the book's copy on the first edit are part of it): a command that changes
// nothing, one that switches the selected task (an ordering), and the same
// with its save to a task file on disk.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "book/task_book.h"
#include "host/wiring.h"
#include "host_api.h"
#include "plugin_environment.h"
#include "settings/settings_store.h"
#include "support/fake_platform.h"
#include "windows/list_window.h"

namespace {

constexpr int kRuns = 9;

void fillList() {
  TaskBook& book = taskBook();
  book.clear();
  TaskList& tasks = book.editTasks();
  for (int i = 0; i < kMaxTaskCount; ++i)
    tasks.append(Task(true, PopupWindow, CivilMinute{2032, 1 + i % 12, 1 + i % 28, i % 24, i % 60},
                      "bench", "", ""));
  int noSelection = -1;
  tasks.orderTasks(noSelection);
  book.select(kMaxTaskCount / 2);
}

void broadcast(const char* command) {
  listWindowProc(nullptr, kHostMsgBroadcast, 0, reinterpret_cast<LPARAM>(command));
  endOfMessageSettings();
}

void printCommand(const char* what, const char* command) {
  const double ms = medianMilliseconds(kRuns, fillList, [command] { broadcast(command); });
  std::printf("  %-46s %8.2f ms\n", what, ms);
}

}  // namespace

int main() {
  FakePlatformScope fake;
  connectModules();
  std::printf("one command on %d tasks, through the list window (median of %d)\n", kMaxTaskCount,
              kRuns);
  environment().taskFilePath.clear();
  printCommand("a broadcast for another plug-in", "@Other.command");
  printCommand("task.active, no task file", "@Tickwarden.task.active");
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  environment().taskFilePath = std::string(folder) + "tickwarden_command_bench.tsx";
  printCommand("task.active, saved to the task file", "@Tickwarden.task.active");
  DeleteFileA(environment().taskFilePath.c_str());
  return 0;
}
