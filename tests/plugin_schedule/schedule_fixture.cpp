/*
 * Prepares the ground for the scheduler tests and gives them helpers to build tasks, read their
 * states and steer launches. SetUp starts a first case, and a test may call freshCase again for
 * later ones; the folders of all cases are kept in a list and removed at the end. The launch
 * helpers change the fake world or the platform table, so call them after freshCase, which sets up
 * a new world.
 */
#include "schedule_fixture.h"

#include "book/task_book.h"
#include "commands/command_dispatcher.h"
#include "guard/entry_guard.h"
#include "host/wiring.h"
#include "host_api.h"
#include "platform.h"
#include "plugin_environment.h"
#include "schedule/minute_scheduler.h"
#include "settings/settings_store.h"
#include "storage/settings.h"
#include "support/task_keys.h"

void ScheduleTest::SetUp() {
  taskFile_ = freshCase(false);
}

void ScheduleTest::TearDown() {
  stopMinuteScheduler();
  // Writes still pending go to the folders before they are removed.
  endOfMessageSettings();
  for (const std::string& folder : folders_)
    removeTestFolder(folder);
}

// Modules are reset before the settings and paths are filled in, since a reset afterwards would
// undo them. The path returned belongs to the new case; taskFile_ still names the one from SetUp.
// The file name is appended without a separator, so the folder's path has to end in one.
std::string ScheduleTest::freshCase(bool autoDelete) {
  resetModules();
  fakeWorld() = FakeWorld();
  currentSettings().autoDelete = autoDelete;
  folders_.push_back(newTestFolder("tickwarden_schedule"));
  PluginEnvironment& env = environment();
  env.pluginDirectory = folders_.back();
  env.taskFilePath = env.pluginDirectory + "Tickwarden.tsx";
  return env.taskFilePath;
}

// Seconds and milliseconds are dropped, as a task is due by the minute. The name is used as text
// and program alike.
Task taskDueAt(const SYSTEMTIME& when, const char* name, int type) {
  return Task(true, static_cast<int16_t>(type),
              CivilMinute{when.wYear, when.wMonth, when.wDay, when.wHour, when.wMinute}, name, name,
              "");
}

std::vector<std::string> taskStates() {
  std::vector<std::string> states;
  const TaskList& tasks = taskBook().tasks();
  for (int i = 0; i < tasks.count(); ++i)
    states.push_back(tasks.at(i).text() + std::string(tasks.at(i).active() ? "+" : "-"));
  return states;
}

// Pending writes are flushed first, so the states come from the file as it would be left. A
// missing count reads as no tasks, and a missing text shows as "?".
std::vector<std::string> savedTaskStates(const std::string& file) {
  flushSettings();
  std::vector<std::string> states;
  const int count = ReadInt(file.c_str(), "Tickwarden.taskCount:", 0);
  for (int i = 0; i < count; ++i) {
    const char* text = ReadString(file.c_str(), taskKey(i, "text").c_str(), "?");
    const bool active = ReadBool(file.c_str(), taskKey(i, "active").c_str(), false);
    states.push_back(std::string(text ? text : "?") + (active ? "+" : "-"));
  }
  return states;
}

void deliverDuringLaunch(int launch, const std::string& command) {
  int launches = 0;
  // The counter lives in the stored lambda, hence mutable, and starts at the moment of this call.
  // Replacing the fake world drops the hook together with its count.
  fakeWorld().duringLaunch = [launch, command, launches](const ShellExecuteCall&) mutable {
    if (++launches != launch)
      return;
    runGuarded(GuardedStep{"finish a command"},
               [&command] { dispatchCommand(nullptr, command.c_str()); });
  };
}

namespace {

int launchCode = 42;
decltype(Platform::shellExecute) recordLaunch = nullptr;

HINSTANCE WINAPI launchWithCode(HWND owner, const char* verb, const char* file,
                                const char* parameters, const char* directory, int show) {
  // The recorder still runs, so the launch is logged as usual; its own answer is dropped in favour
  // of launchCode.
  recordLaunch(owner, verb, file, parameters, directory, show);
  return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(launchCode));
}

}  // namespace

void answerLaunchesWith(int code) {
  Platform& p = platform();
  // A second call must not store launchWithCode as its own recorder, or a launch would call itself
  // without end. It then changes just the code.
  if (p.shellExecute != launchWithCode)
    recordLaunch = p.shellExecute;
  p.shellExecute = launchWithCode;
  launchCode = code;
}
