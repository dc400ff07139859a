// The host's command line:
//   blackbox.exe [-plugin PATH]... [-slit-plugin PATH]...   run the host
//   blackbox.exe [-wait-for-host MS] -exec "COMMAND"        hand a command to the running host
//   blackbox.exe -wait-for-host MS                          wait until a host runs
// Plug-ins named on the command line are loaded instead of those in plugins.rc.
// -wait-for-host gives a host that is still starting up to MS milliseconds to
// show its window.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "app/plugin_list.h"

struct HostOptions {
  std::optional<std::string> execCommand;
  std::optional<DWORD> hostWaitMs;
  std::vector<PluginEntry> plugins;
  std::string error;  // empty when the command line was understood
};

// `arguments` leaves out the program's own name.
HostOptions parseCommandLine(const std::vector<std::string>& arguments);
