// Start-up and shut-down of the plug-in, in the order the host relies on.
#pragma once

#include <windows.h>

#include <string>

const char* pluginInfoText(int index);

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
