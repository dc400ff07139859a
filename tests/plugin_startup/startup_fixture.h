// Shared set-up of the start-up tests: a clean plug-in state whose files lie
// in a fresh plug-in folder of the test's own, over the fake platform.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/plugin_fixture.h"

// The boxes shown so far.
const std::vector<MessageBoxCall>& messageBoxCalls();

class StartupTest : public PluginTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes one settings value through the host's key functions.
  void setSetting(const char* key, const char* value);
  void setSetting(const char* key, int value);
  // Copies a file into the plug-in folder under the given name.
  void copyIntoFolder(const std::string& source, const char* name);
  // The module to start the plug-in on: a copy of this program, mapped as
  // "Tickwarden.dll" in the test's folder, so that start-up reads and writes
  // only that folder's files. Made at the first call; unmapped at TearDown.
  HINSTANCE pluginModule();

  std::string folder_;  // ends with a backslash

 private:
  HMODULE pluginModule_ = nullptr;
};
