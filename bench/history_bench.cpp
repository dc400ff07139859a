// What the history costs: one line appended to a file of 1,000 lines, the
// write that trims a file of 1,100 lines back to its last 1,000, the mean over
// many lines written one at a time, and a minute check that moves 50,000
// passed daily tasks on, with the history and without it.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "book/task_book.h"
#include "host/wiring.h"
#include "plugin_environment.h"
#include "schedule/minute_scheduler.h"
#include "storage/task_history.h"
#include "support/fake_platform.h"

namespace {

constexpr int kRuns = 15;

const Task kTask(true, RunProgram, CivilMinute{2031, 7, 20, 11, 22}, "",
                 "C:\\Program Files\\Backup\\backup.exe", "-q --all");

std::string historyFolder() {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "tickwarden_history_bench\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

// A new start with a history file of the given number of lines.
void startWithLines(size_t lines) {
  const PluginEnvironment kept = environment();
  resetModules();
  environment() = kept;
  std::string text;
  for (size_t i = 0; i < lines; ++i)
    text += "2031-07-20 11:22\trun\tstarted\t\"C:\\Program Files\\Backup\\backup.exe\" -q\r\n";
  HANDLE file = CreateFileA(historyFilePath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  // The first write of a start counts the file's lines: not timed here.
  recordTaskOutcome(kTask, TaskOutcome::Started);
}

void fillPassedDailyTasks() {
  TaskList& tasks = taskBook().editTasks();
  tasks.clear();
  for (int i = 0; i < kMaxTaskCount; ++i) {
    Task task(i % 2 == 0, PopupWindow, CivilMinute{2030, 1 + i % 12, 1 + i % 28, i % 24, i % 60},
              "bench", "", "");
    task.setRepeat("daily");
    tasks.append(task);
  }
}

SYSTEMTIME checkedMinute() {
  return toSystemTime(wallMilliseconds(2031, 7, 20, 11, 22));
}

}  // namespace

int main() {
  FakePlatformScope fake;
  setWallClock(wallMilliseconds(2031, 7, 20, 11, 22, 30));
  connectModules();
  const std::string folder = historyFolder();
  environment().pluginDirectory = folder;
  std::printf("the history (median of %d)\n", kRuns);

  const double append = medianMilliseconds(
      kRuns, [] { startWithLines(kHistoryLinesKept - 1); },
      [] { recordTaskOutcome(kTask, TaskOutcome::Started); });
  std::printf("  %-50s %8.3f ms\n", "one line appended to 1,000 lines", append);

  const double trim = medianMilliseconds(
      kRuns, [] { startWithLines(kHistoryLinesKept + kHistoryTrimMargin - 1); },
      [] { recordTaskOutcome(kTask, TaskOutcome::Started); });
  std::printf("  %-50s %8.3f ms\n", "one line that trims 1,101 lines to 1,000", trim);

  constexpr int kLines = 5000;
  startWithLines(0);
  const double start = nowMilliseconds();
  for (int i = 0; i < kLines; ++i)
    recordTaskOutcome(kTask, TaskOutcome::Started);
  std::printf("  %-50s %8.3f ms\n", "mean of 5,000 lines written one at a time",
              (nowMilliseconds() - start) / kLines);

  environment().taskFilePath.clear();
  for (const bool kept : {false, true}) {
    environment().pluginDirectory = kept ? folder : "";
    const double check =
        medianMilliseconds(5, fillPassedDailyTasks, [] { checkDueTasks(checkedMinute()); });
    std::printf("  %-50s %8.2f ms\n",
                kept ? "check moving 50,000 daily tasks on, history kept"
                     : "check moving 50,000 daily tasks on, no history",
                check);
  }
  DeleteFileA((folder + "Tickwarden.log").c_str());
  RemoveDirectoryA(folder.c_str());
  return 0;
}
