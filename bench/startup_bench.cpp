// Figures for start-up (configure, which reads the settings and loads the task
// file) with a damaged task file that claims 2,147,483,647 tasks and holds
// two, beside one that claims the maximum and holds the same two, and a whole
// file of 99,990 tasks.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "bench_timing.h"
#include "book/task_book.h"
#include "commands/reconfigure.h"
#include "plugin_environment.h"
#include "settings/settings_store.h"
#include "support/fake_platform.h"

namespace {

struct Memory {
  double workingSetMb;
  double peakWorkingSetMb;
  double peakPrivateMb;
};

Memory memoryNow() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  const double mb = 1024.0 * 1024.0;
  return {counters.WorkingSetSize / mb, counters.PeakWorkingSetSize / mb,
          counters.PeakPagefileUsage / mb};
}

// A file whose count says claimed and that holds the first held tasks.
std::string taskFileClaiming(const std::string& claimed, int held) {
  std::string bytes = "Tickwarden.taskCount: " + claimed + "\r\n";
  const char* const tasks[][3] = {{"true", "Water the plants", "14"},
                                  {"false", "Call the office", "9"}};
  for (int i = 0; i < held; ++i) {
    const std::string prefix = "Tickwarden.task[" + std::to_string(i) + "].";
    bytes += prefix + "active: " + tasks[i % 2][0] + "\r\n";
    bytes += prefix + "type: 0\r\n";
    bytes += prefix + "text: " + tasks[i % 2][1] + "\r\n";
    bytes += prefix + "minute: " + std::to_string(i % 60) + "\r\n";
    bytes += prefix + "hour: " + tasks[i % 2][2] + "\r\n";
    bytes += prefix + "day: 1\r\n";
    bytes += prefix + "month: 7\r\n";
    bytes += prefix + "year: 2030\r\n";
    bytes += prefix + "program: \r\n";
    bytes += prefix + "params: \r\n";
  }
  return bytes;
}

void writeFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// Each run reads a new copy of the file, so the host parses it from disk.
void benchStartUp(const std::string& folder, const std::string& claimed, int held, int runs) {
  std::string& taskFilePath = environment().taskFilePath;
  const std::string bytes = taskFileClaiming(claimed, held);
  int copy = 0;
  fakeWorld().messageBoxes.clear();
  const double ms = medianMilliseconds(
      runs,
      [&] {
        endOfMessageSettings();
        taskBook().editTasks().clear();
        taskFilePath = folder + "\\claims" + claimed + "_" + std::to_string(++copy) + ".tsx";
        writeFile(taskFilePath, bytes);
      },
      [] { configure(); });
  const Memory memory = memoryNow();
  std::printf(
      "configure, task file claiming %s tasks and holding %d: median of %d runs %.2f ms; "
      "%d tasks loaded, %d error boxes; working set %.1f MB, peak working set %.1f MB, "
      "peak private %.1f MB\n",
      claimed.c_str(), held, runs, ms, taskBook().tasks().count(),
      static_cast<int>(fakeWorld().messageBoxes.size()), memory.workingSetMb,
      memory.peakWorkingSetMb, memory.peakPrivateMb);
  for (int i = 1; i <= copy; ++i)
    DeleteFileA((folder + "\\claims" + claimed + "_" + std::to_string(i) + ".tsx").c_str());
}

}  // namespace

int main() {
  // msvcrt misreads IANA zone names in TZ; without TZ it uses Wine's zone.
  _putenv("TZ=");
  _tzset();
  // Error boxes are counted, not shown.
  FakePlatformScope fake;

  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  const std::string folder =
      std::string(temp) + "tw_startup_bench_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  PluginEnvironment& environmentNow = environment();
  environmentNow.pluginDirectory = folder + "\\";
  environmentNow.settingsFilePath = folder + "\\Tickwarden.rc";  // none: every default

  const Memory before = memoryNow();
  std::printf(
      "before start-up: working set %.1f MB, peak working set %.1f MB, peak private %.1f MB\n",
      before.workingSetMb, before.peakWorkingSetMb, before.peakPrivateMb);
  // The damaged file first, so that the peak figures are its own.
  benchStartUp(folder, "2147483647", 2, 21);
  benchStartUp(folder, "100000", 2, 5);
  benchStartUp(folder, "99990", 99990, 5);

  endOfMessageSettings();
  taskBook().editTasks().clear();
  RemoveDirectoryA(folder.c_str());
  return 0;
}
