// What every fixture that runs the plug-in's code shares: the fake platform
// in place and a fresh plug-in state for each test, both put back afterwards,
// and folders of a test's own.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/fake_platform.h"
#include "support/plugin_resources.h"

// Derived fixtures destroy the windows they made in their TearDown; the state
// is reset after that, and the platform restored last.
class PluginTest : public testing::Test {
 protected:
  PluginTest();
  ~PluginTest() override;

 private:
  FakePlatformScope fakePlatform_;
};

// A new empty folder in the temporary folder, named after the prefix, the
// process and a serial number; the name ends with a backslash.
std::string newTestFolder(const std::string& prefix);
// Removes the files of the folder, then the folder.
void removeTestFolder(const std::string& folder);
