// The host's command line:
//   blackbox.exe [-plugin PATH]... [-slit-plugin PATH]...   run the host
//   blackbox.exe -exec "COMMAND"                            hand a command to the running host
// Plug-ins named on the command line are loaded instead of those in plugins.rc.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/plugin_list.h"

struct HostOptions {
  std::optional<std::string> execCommand;
  std::vector<PluginEntry> plugins;
  std::string error;  // empty when the command line was understood
};

// `arguments` leaves out the program's own name.
HostOptions parseCommandLine(const std::vector<std::string>& arguments);
