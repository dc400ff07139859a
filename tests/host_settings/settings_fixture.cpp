/*
 * Gives each test an empty folder under the temp folder and removes it afterwards. The process id
 * and a running number form the folder's name. TearDown ends the message before it deletes
 * anything, so pending changes still have a place to go.
 */
#include "settings_fixture.h"

#include "settings/settings_store.h"

namespace {

void removeTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      if (name == "." || name == "..")
        continue;
      std::string path = folder + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        removeTree(path);
      else
        DeleteFileA(path.c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

}  // namespace

void SettingsFileTest::SetUp() {
  static int serial = 0;
  char temp[MAX_PATH];
  ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
  folder_ = std::string(temp) + "tw-settings-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++serial);
  // An earlier process with the same id may have left this folder, and CreateDirectoryA fails on
  // one that exists.
  removeTree(folder_);
  ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
}

void SettingsFileTest::TearDown() {
  // Dropped first, because a callback may refer to locals of the test body, which has already
  // returned.
  setSettingsFailureCallback(nullptr);
  EXPECT_TRUE(endOfMessageSettings()) << "a test left changes that cannot be written";
  setSettingsActivityCallback(nullptr);
  removeTree(folder_);
}
