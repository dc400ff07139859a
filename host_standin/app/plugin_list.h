// The plug-in list file "plugins.rc" beside the exe: one DLL path per line,
// relative to the exe's folder or absolute; a line that starts with "slit "
// starts its plug-in in the slit; '#' starts a comment line.
//
//   # plug-ins of this host
//   plugins\Tickwarden\Tickwarden.dll
//   slit plugins\Other\Other.dll
#pragma once

#include <string>
#include <vector>

struct PluginEntry {
  std::string path;
  bool inSlit = false;
};

std::vector<PluginEntry> parsePluginList(const std::string& text);
// A missing file is an empty list.
std::vector<PluginEntry> readPluginListFile(const std::string& path);
// A relative path is taken from `folder` (which ends in a backslash).
std::string resolvePluginPath(const std::string& path, const std::string& folder);
