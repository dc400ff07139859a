#include "plugin_startup/startup_fixture.h"

#include "host_api.h"
#include "plugin_environment.h"
#include "settings/settings_store.h"
#include "support/module_copy.h"
#include "windows/popup_window.h"
#include "windows/task_window.h"

const std::vector<MessageBoxCall>& messageBoxCalls() {
  return fakeWorld().messageBoxes;
}

void StartupTest::SetUp() {
  folder_ = newTestFolder("tickwarden_startup");
  PluginEnvironment& s = environment();
  s.moduleInstance = GetModuleHandleA(nullptr);
  s.pluginDirectory = folder_;
  s.settingsFilePath = folder_ + "Tickwarden.rc";
  s.taskFilePath = folder_ + "Tickwarden.tsx";
}

void StartupTest::TearDown() {
  destroyTaskWindow();
  destroyPopupWindow();
  // Writes still pending go to this test's folder before it is removed.
  endOfMessageSettings();
  if (pluginModule_)
    FreeLibrary(pluginModule_);
  pluginModule_ = nullptr;
  removeTestFolder(folder_);
}

HINSTANCE StartupTest::pluginModule() {
  if (!pluginModule_)
    pluginModule_ = mapModuleCopy(thisProgramPath(), folder_ + "Tickwarden.dll");
  return pluginModule_;
}

void StartupTest::setSetting(const char* key, const char* value) {
  WriteString(environment().settingsFilePath.c_str(), key, value);
}

void StartupTest::setSetting(const char* key, int value) {
  WriteInt(environment().settingsFilePath.c_str(), key, value);
}

void StartupTest::copyIntoFolder(const std::string& source, const char* name) {
  ASSERT_TRUE(CopyFileA(source.c_str(), (folder_ + name).c_str(), FALSE)) << source;
}
