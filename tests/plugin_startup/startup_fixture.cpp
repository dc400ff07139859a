#include "plugin_startup/startup_fixture.h"

#include "host_api.h"
#include "platform.h"
#include "plugin_state.h"
#include "schedule/popup_window.h"

namespace {

int WINAPI recordMessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
  messageBoxCalls().push_back({owner, text ? text : "", caption ? caption : "", flags});
  return IDOK;
}

std::string testFolderName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("tickwarden_") + info->test_suite_name() + "_" + info->name();
  for (char& c : name) {
    if (c == '/')
      c = '_';
  }
  return name;
}

}  // namespace

std::vector<MessageBoxCall>& messageBoxCalls() {
  static std::vector<MessageBoxCall> calls;
  return calls;
}

void StartupTest::SetUp() {
  pluginState() = PluginState{};
  messageBoxCalls().clear();
  platform().messageBox = recordMessageBox;

  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  folder_ = std::string(temp) + testFolderName() + "\\";
  CreateDirectoryA(folder_.c_str(), nullptr);

  PluginState& s = pluginState();
  s.moduleInstance = GetModuleHandleA(nullptr);
  s.pluginDirectory = folder_;
  s.settingsFilePath = folder_ + "Tickwarden.rc";
  s.taskFilePath = folder_ + "Tickwarden.tsx";
  DeleteSetting(s.settingsFilePath.c_str(), "*");
  DeleteSetting(s.taskFilePath.c_str(), "*");
}

void StartupTest::TearDown() {
  destroyPopupWindow();
  pluginState() = PluginState{};
  platform() = realPlatform();
}

void StartupTest::setSetting(const char* key, const char* value) {
  WriteString(pluginState().settingsFilePath.c_str(), key, value);
}

void StartupTest::setSetting(const char* key, int value) {
  WriteInt(pluginState().settingsFilePath.c_str(), key, value);
}

void StartupTest::copyIntoFolder(const std::string& source, const char* name) {
  ASSERT_TRUE(CopyFileA(source.c_str(), (folder_ + name).c_str(), FALSE)) << source;
}
