// Memory and time of the host's settings store holding and saving 100,000
// tasks. Each case runs in a process of its own, so that its peak figures are
// its own:
//   host:   the stand-in alone, fed through its exported functions as the
//           plug-in feeds it: every key deleted with "*", then 11 keys per
//           task and the count written again, once per save;
//   plugin: the plug-in's task book and its save over the same store,
//           as in the running host;
//   start:  a host that starts with the file the plug-in case left, loads it
//           into the plug-in's task book and saves it once more.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench_timing.h"
#include "book/task_book.h"
#include "host_api.h"
#include "plugin_environment.h"
#include "settings/settings_store.h"

namespace {

constexpr int kTaskCount = 100000;
constexpr int kSaves = 3;

double megabytes(SIZE_T bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

PROCESS_MEMORY_COUNTERS memoryNow() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters;
}

void printMemory(const char* when, const PROCESS_MEMORY_COUNTERS& start) {
  const PROCESS_MEMORY_COUNTERS now = memoryNow();
  std::printf(
      "  %-26s working set %6.1f MB (peak %6.1f), pagefile %6.1f MB (peak %6.1f); "
      "at start %.1f / %.1f MB\n",
      when, megabytes(now.WorkingSetSize), megabytes(now.PeakWorkingSetSize),
      megabytes(now.PagefileUsage), megabytes(now.PeakPagefileUsage),
      megabytes(start.WorkingSetSize), megabytes(start.PagefileUsage));
}

unsigned long fileBytes(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA info{};
  GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &info);
  return info.nFileSizeLow;
}

// One save as the plug-in makes it, through the exported functions.
void saveThroughHost(const char* file) {
  static const char* const kFields[] = {"active", "type", "text",    "minute", "hour",   "day",
                                        "month",  "year", "program", "params", "created"};
  DeleteSetting(file, "*");
  WriteInt(file, "Tickwarden.taskCount:", kTaskCount);
  char key[64];
  for (int i = 0; i < kTaskCount; ++i) {
    for (const char* field : kFields) {
      std::snprintf(key, sizeof key, "Tickwarden.task[%d].%s:", i, field);
      if (std::strcmp(field, "text") == 0)
        WriteString(file, key, ("Water the plants, number " + std::to_string(i)).c_str());
      else if (std::strcmp(field, "program") == 0)
        WriteString(file, key, "C:\\Tools\\program.exe");
      else if (std::strcmp(field, "params") == 0)
        WriteString(file, key, "--flag value");
      else if (std::strcmp(field, "active") == 0)
        WriteBool(file, key, i % 2 == 0);
      else
        WriteInt(file, key, 2000 + i % 60);
    }
  }
  endOfMessageSettings();
}

void runHostCase(const std::string& folder) {
  const PROCESS_MEMORY_COUNTERS start = memoryNow();
  const std::string file = folder + "\\host.tsx";
  std::printf("host alone, %d tasks of 11 keys, %d saves:\n", kTaskCount, kSaves);
  for (int save = 1; save <= kSaves; ++save) {
    const double begin = nowMilliseconds();
    saveThroughHost(file.c_str());
    std::printf("  save %d: %.0f ms, file %lu bytes\n", save, nowMilliseconds() - begin,
                fileBytes(file));
  }
  printMemory("after the saves:", start);
  DeleteFileA(file.c_str());
}

void timedPluginSave(int save) {
  const double begin = nowMilliseconds();
  taskBook().saveAsItStands();
  endOfMessageSettings();
  std::printf("  save %d: %.0f ms, file %lu bytes\n", save, nowMilliseconds() - begin,
              fileBytes(environment().taskFilePath));
}

void runPluginCase(const std::string& folder) {
  const PROCESS_MEMORY_COUNTERS start = memoryNow();
  environment().taskFilePath = folder + "\\Tickwarden.tsx";
  TaskList& tasks = taskBook().editTasks();
  for (int i = 0; i < kTaskCount; ++i) {
    const std::string text = "Water the plants, number " + std::to_string(i);
    tasks.append(Task(i % 2 == 0, static_cast<int16_t>(i % 6),
                      CivilMinute{2030, 1 + i % 12, 1 + i % 28, i % 24, i % 60}, text.c_str(),
                      "C:\\Tools\\program.exe", "--flag value"));
  }
  std::printf("plug-in's task book save, %d tasks, %d saves:\n", kTaskCount, kSaves);
  printMemory("holding the list:", start);
  for (int save = 1; save <= kSaves; ++save)
    timedPluginSave(save);
  printMemory("after the saves:", start);
}

void runStartCase(const std::string& folder) {
  const PROCESS_MEMORY_COUNTERS start = memoryNow();
  environment().taskFilePath = folder + "\\Tickwarden.tsx";
  std::printf("start with that file, the task book's load, one save:\n");
  const double begin = nowMilliseconds();
  taskBook().load();
  std::printf("  load from disk: %.0f ms, %d tasks\n", nowMilliseconds() - begin,
              static_cast<int>(taskBook().tasks().count()));
  printMemory("holding file and list:", start);
  timedPluginSave(1);
  printMemory("after the save:", start);
  DeleteFileA(environment().taskFilePath.c_str());
}

int runCaseInOwnProcess(const char* name, const std::string& folder) {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, sizeof exe);
  std::string commandLine = "\"" + std::string(exe) + "\" " + name + " \"" + folder + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::printf("%s: could not start (error %lu)\n", name, GetLastError());
    return 1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  if (code != 0)
    std::printf("%s: ended with exit code %lu\n", name, code);
  return static_cast<int>(code);
}

}  // namespace

int main(int argc, char** argv) {
  // msvcrt misreads IANA zone names in TZ; without TZ it uses Wine's zone.
  _putenv("TZ=");
  _tzset();
  if (argc > 2) {
    const std::string folder = argv[2];
    if (std::strcmp(argv[1], "host") == 0)
      runHostCase(folder);
    else if (std::strcmp(argv[1], "plugin") == 0)
      runPluginCase(folder);
    else if (std::strcmp(argv[1], "start") == 0)
      runStartCase(folder);
    std::fflush(stdout);
    return 0;
  }
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  const std::string folder =
      std::string(temp) + "tw_save_bench_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  std::fflush(stdout);
  int failed = 0;
  for (const char* name : {"host", "plugin", "start"})
    failed |= runCaseInOwnProcess(name, folder);
  DeleteFileA((folder + "\\Tickwarden.tsx").c_str());
  RemoveDirectoryA(folder.c_str());
  return failed;
}
