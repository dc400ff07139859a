#include "host/lifecycle.h"

#include <vector>

#include "commands/reconfigure.h"
#include "host/wiring.h"
#include "host_api.h"
#include "plugin_environment.h"
#include "schedule/minute_scheduler.h"
#include "schedule/power_countdown.h"
#include "storage/unread_lines.h"
#include "ui/drawing_resources.h"
#include "ui/window_class.h"
#include "windows/list_window.h"
#include "windows/popup_window.h"
#include "windows/task_window.h"

PluginPaths derivePluginPaths(const std::string& modulePath) {
  PluginPaths paths;
  const size_t slash = modulePath.find_last_of('\\');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  paths.pluginDirectory = modulePath.substr(0, nameStart);
  // Only a dot in the file name starts the extension, never one in a folder name.
  const size_t dot = modulePath.find_last_of('.');
  if (dot == std::string::npos || dot < nameStart)
    paths.settingsFilePath = modulePath + ".rc";
  else
    paths.settingsFilePath = modulePath.substr(0, dot + 1) + "rc";
  paths.taskFilePath = paths.pluginDirectory + "Tickwarden.tsx";
  return paths;
}

bool pluginPathsFit(const PluginPaths& paths) {
  return paths.pluginDirectory.size() <= kMaxPathLength &&
         paths.settingsFilePath.size() <= kMaxPathLength &&
         paths.taskFilePath.size() <= kMaxPathLength;
}

namespace {

// The module's full path; empty when it cannot be read.
std::string modulePath(HINSTANCE module) {
  std::vector<char> buffer(1024);
  for (;;) {
    const DWORD length =
        GetModuleFileNameA(module, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0)
      return {};
    if (length < buffer.size())
      return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

// A failed start leaves no window whose procedure lives in a module that the
// host may unload, and no class that would block the next start.
int failStart(int windowsMade) {
  if (windowsMade >= 3)
    destroyPopupWindow();
  if (windowsMade >= 2)
    destroyTaskWindow();
  if (windowsMade >= 1)
    destroyListWindow();
  return 1;
}

}  // namespace

int startPlugin(HINSTANCE module) {
  connectModules();
  PluginEnvironment& s = environment();
  s.hostWindow = GetBBWnd();
  s.moduleInstance = module;

  const std::string path = modulePath(module);
  const PluginPaths paths = derivePluginPaths(path);
  if (path.empty()) {
    showErrorBox("Cannot read the plug-in's own path");
    return 1;
  }
  if (!pluginPathsFit(paths)) {
    showErrorBox(("Plug-in path too long: " + path).c_str());
    return 1;
  }
  s.pluginDirectory = paths.pluginDirectory;
  s.settingsFilePath = paths.settingsFilePath;
  s.taskFilePath = paths.taskFilePath;
  s.unreadFilePath = unreadFilePathIn(paths.pluginDirectory);

  configure();

  // Each create function, and the scheduler's start, shows its own message
  // box when it fails.
  if (!createListWindow())
    return failStart(1);
  if (!createTaskWindow())
    return failStart(2);
  if (!createPopupWindow())
    return failStart(3);
  if (!startMinuteScheduler())
    return failStart(3);
  // Before the first check: the lines that nobody answered before the plug-in
  // last stopped, or crashed.
  showUnreadPopupLines();
  return 0;
}

int startSlitPlugin(HINSTANCE module, HWND slit) {
  environment().slitWindow = slit;
  if (startPlugin(module) != 0)
    return 1;
  if (environment().slitWindow)
    tellSlitAboutListWindow(kSlitMsgAdd);
  return 0;
}

void stopPlugin() {
  stopMinuteScheduler();
  // A countdown belongs to this start: it runs nothing after the stop.
  stopPowerCountdown();
  destroyPopupWindow();
  destroyTaskWindow();
  if (environment().slitWindow)
    tellSlitAboutListWindow(kSlitMsgRemove);
  destroyListWindow();
  // No window draws any more: the font, the brushes and the icons go now,
  // not at the module's unload.
  releaseDrawingResources();
}

void stopAfterFailedStart() noexcept {
  // The slit was never handed the list window, so it is not told to let go.
  environment().slitWindow = nullptr;
  runGuarded(GuardedStep{"clean up after the failed start"}, [] { stopPlugin(); });
}
