#include "robustness/plugin_run.h"

#include "host/lifecycle.h"
#include "app/host_window.h"
#include "settings/settings_store.h"
#include "support/module_copy.h"
#include "support/screenshot.h"

void PluginRunTest::SetUp() {
  setWallClock(wallMilliseconds(2030, 6, 15, 10, 30));
  folder_ = newTestFolder("robustness");
  ASSERT_NE(nullptr, createHostWindow(GetModuleHandleA(nullptr)));
}

void PluginRunTest::TearDown() {
  stop();
  // Writes still pending go to this test's folder before it is removed.
  flushWrites();
  destroyHostWindow();
  if (module_)
    FreeLibrary(module_);
  module_ = nullptr;
  removeTestFolder(folder_);
}

bool PluginRunTest::startUp() {
  // The start function takes its folder and file names from the module's
  // path, so a copy of the plug-in DLL in the test's folder is mapped, never
  // run: neither its imports nor its entry point are touched.
  module_ = mapModuleCopy(windowsPath(BUILD_DIR "/Tickwarden.dll"), pathOf("Tickwarden.dll"));
  if (!module_)
    return false;
  started_ = startPlugin(module_) == 0;
  pumpMessages();
  return started_;
}

void PluginRunTest::stop() {
  if (started_)
    stopPlugin();
  started_ = false;
}

bool PluginRunTest::flushWrites() {
  return endOfMessageSettings();
}
