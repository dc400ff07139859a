// The plug-in started by its real start function in a fresh folder of its
// own, inside a host stand-in window, over the fake platform: boxes are
// answered No unless a test answers them, the clock stands at 2030-06-15
// 10:30, and the timers never fire, so no task falls due during a test.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/plugin_fixture.h"

class PluginRunTest : public PluginTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The full path of a file in the plug-in folder.
  std::string pathOf(const char* name) const { return folder_ + name; }
  // Runs start-up; true when the start function reported success.
  bool startUp();
  void stop();

  // Writes the settings store's pending changes to disk.
  static bool flushWrites();

  std::string folder_;  // ends with a backslash

 private:
  HMODULE module_ = nullptr;
  bool started_ = false;
};
