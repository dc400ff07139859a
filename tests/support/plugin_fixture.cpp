/*
 * Resets the plug-in's modules around each test and manages temporary folders. The fake platform
 * is a member, so it is in place before the constructor's body runs.
 */
#include "support/plugin_fixture.h"

#include "host/wiring.h"

PluginTest::PluginTest() {
  connectModules();
  resetModules();
}

PluginTest::~PluginTest() {
  resetModules();
}

std::string newTestFolder(const std::string& prefix) {
  static int serial = 0;
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  // The process id keeps test programs running side by side apart: prefix "log" in process 120
  // gives log-120-1, then log-120-2.
  const std::string folder = std::string(temp) + prefix + "-" +
                             std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++serial) + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

void removeTestFolder(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      // Subfolders are left alone, and RemoveDirectoryA refuses a folder that is not empty, so a
      // test must remove its own subfolders first.
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        DeleteFileA((folder + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}
