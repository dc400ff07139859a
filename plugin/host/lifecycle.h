// Start-up and shut-down of the plug-in, in the order the host relies on.
#pragma once

#include <windows.h>

#include <string>

#include "guard/entry_guard.h"

// 0 on success, 1 on failure.
int startPlugin(HINSTANCE module);
int startSlitPlugin(HINSTANCE module, HWND slit);
void stopPlugin();

struct PluginPaths {
  std::string pluginDirectory;
  std::string settingsFilePath;
  std::string taskFilePath;
};
// The plug-in directory, settings file and task file of a module path. A path
// without a backslash gives an empty directory (the current one); a file name
// without an extension gets ".rc" appended.
PluginPaths derivePluginPaths(const std::string& modulePath);
// True when every path fits in kMaxPathLength characters.
bool pluginPathsFit(const PluginPaths& paths);

// Takes down whatever a start that threw had made: no window or timer may
// outlive a start that returned 1, since the host may unload the module then.
void stopAfterFailedStart() noexcept;

// For the start exports: the start's result, or 1 when it threw.
template <typename Start>
int guardStart(const char* action, Start&& start) noexcept {
  int result = 1;
  if (runGuarded(GuardedStep{action}, [&] { result = start(); }))
    return result;
  stopAfterFailedStart();
  return 1;
}
