#include "schedule_fixture.h"

#include "host/wiring.h"
#include "platform.h"
#include "plugin_environment.h"
#include "schedule/minute_scheduler.h"
#include "settings/settings_store.h"
#include "storage/settings.h"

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

Task taskDueAt(const SYSTEMTIME& when, const char* name, int type) {
  return Task(true, static_cast<int16_t>(type),
              CivilMinute{when.wYear, when.wMonth, when.wDay, when.wHour, when.wMinute}, name, name,
              "");
}

namespace {

int launchCode = 42;
decltype(Platform::shellExecute) recordLaunch = nullptr;

HINSTANCE WINAPI launchWithCode(HWND owner, const char* verb, const char* file,
                                const char* parameters, const char* directory, int show) {
  recordLaunch(owner, verb, file, parameters, directory, show);
  return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(launchCode));
}

}  // namespace

void answerLaunchesWith(int code) {
  Platform& p = platform();
  if (p.shellExecute != launchWithCode)
    recordLaunch = p.shellExecute;
  p.shellExecute = launchWithCode;
  launchCode = code;
}
