// Loads plug-in DLLs and starts and stops them through their exports.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/plugin_list.h"

struct LoadedPlugin {
  std::string path;
  HMODULE module = nullptr;
  void (*end)(HINSTANCE) = nullptr;
};

// Receives the text of a failure; the host shows it in a message box.
using LoaderErrorReport = std::function<void(const std::string& message)>;
void showLoaderError(const std::string& message);

// Loads the DLL at entry.path and starts it: beginPlugin, or for a slit
// entry beginSlitPlugin (else beginPluginEx) with the slit window. A DLL that
// cannot be loaded, lacks the exports or fails to start is reported and freed.
std::optional<LoadedPlugin> loadPlugin(const PluginEntry& entry, HWND slit,
                                       const LoaderErrorReport& report = showLoaderError);
// Stops each plug-in with endPlugin and frees it, the last loaded first.
void endPlugins(std::vector<LoadedPlugin>& plugins);
