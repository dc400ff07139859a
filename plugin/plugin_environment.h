// Where the plug-in runs: the host's window, the plug-in's module, the slit
// it may live in and the paths of its files. Start-up sets them once, before
// anything else runs; every other module only reads them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

// The longest path the plug-in uses: the platform's path limit without the
// terminating NUL. A longer plug-in path fails the start, and a longer icon
// path loads no icon, instead of being cut to some other file's name.
constexpr size_t kMaxPathLength = 259;

struct PluginEnvironment {
  HWND hostWindow = nullptr;
  HINSTANCE moduleInstance = nullptr;
  // Null unless the host started the plug-in in its slit.
  HWND slitWindow = nullptr;
  std::string pluginDirectory;
  std::string settingsFilePath;
  std::string taskFilePath;
  // The popup's unanswered lines; empty when the path would not fit.
  std::string unreadFilePath;
};

PluginEnvironment& environment();
