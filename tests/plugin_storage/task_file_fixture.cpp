#include "task_file_fixture.h"

#include <windows.h>

#include <fstream>
#include <sstream>

#include "plugin_state.h"
#include "settings_store.h"

namespace {

int folderCounter = 0;

void removeFolder(const std::string& folder) {
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        DeleteFileA((folder + "\\" + entry.cFileName).c_str());
    } while (FindNextFileA(search, &entry));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

}  // namespace

void TaskFileTest::SetUp() {
  char temp[MAX_PATH];
  ASSERT_GT(GetTempPathA(sizeof temp, temp), 0u);
  folder_ = std::string(temp) + "tw_task_file_" + std::to_string(GetCurrentProcessId()) + "_" +
            std::to_string(++folderCounter);
  ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr)) << folder_;
  PluginState& state = pluginState();
  savedTaskFilePath_ = state.taskFilePath;
  state.tasks.clear();
  state.selectedIndex = -1;
  state.scrollOffset = 0;
  useTaskFile(pathOf("Tickwarden.tsx"));
}

void TaskFileTest::TearDown() {
  endOfMessageSettings();
  PluginState& state = pluginState();
  state.tasks.clear();
  state.selectedIndex = -1;
  state.scrollOffset = 0;
  state.taskFilePath = savedTaskFilePath_;
  removeFolder(folder_);
}

void TaskFileTest::useTaskFile(const std::string& path) {
  pluginState().taskFilePath = path;
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << path;
}

std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> keysInFile(const std::string& path) {
  std::vector<std::string> keys;
  std::istringstream lines(readFileBytes(path));
  std::string line;
  while (std::getline(lines, line)) {
    const size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#' || line[start] == '!')
      continue;
    const size_t colon = line.find(':', start);
    if (colon != std::string::npos)
      keys.push_back(line.substr(start, colon - start + 1));
  }
  return keys;
}

std::string storedFields(const Task& t) {
  std::ostringstream out;
  out << t.active() << "|" << t.type() << "|" << t.text() << "|" << t.minute() << "|" << t.hour()
      << "|" << t.day() << "|" << t.month() << "|" << t.year() << "|" << t.program() << "|"
      << t.params();
  return out.str();
}
