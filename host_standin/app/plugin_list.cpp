/*
 * Turns the plug-in list text into entries, one for each line that is neither blank nor a comment,
 * in the order written. Paths stay as written until resolvePluginPath puts the folder before a
 * relative one.
 */
#include "app/plugin_list.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "base/host_text.h"

namespace {

bool isAbsolute(const std::string& path) {
  const bool drive =
      path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
  return drive || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

}  // namespace

std::vector<PluginEntry> parsePluginList(const std::string& text) {
  std::vector<PluginEntry> entries;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // The file is read in binary mode, so this also removes the carriage return of a Windows line
    // end.
    line = trimText(line);
    if (line.empty() || line[0] == '#')
      continue;
    PluginEntry entry;
    const std::string marker = "slit";
    // The marker needs white space after it: "slit a.dll" gives a slit entry for a.dll, while
    // "slitter.dll" stays an ordinary path.
    if (line.compare(0, marker.size(), marker) == 0 && line.size() > marker.size() &&
        std::isspace(static_cast<unsigned char>(line[marker.size()]))) {
      entry.inSlit = true;
      line = trimText(line.substr(marker.size()));
    }
    entry.path = line;
    entries.push_back(entry);
  }
  return entries;
}

std::vector<PluginEntry> readPluginListFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return {};
  std::ostringstream text;
  text << file.rdbuf();
  return parsePluginList(text.str());
}

std::string resolvePluginPath(const std::string& path, const std::string& folder) {
  return isAbsolute(path) ? path : folder + path;
}
