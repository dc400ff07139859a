// What every fixture that runs the plug-in's code shares: the fake platform
// in place and a fresh plug-in state for each test, both put back afterwards;
// the drawing resources that configure would make; folders of a test's own.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/fake_platform.h"

struct StyleCopy;

// Derived fixtures destroy the windows they made in their TearDown; the state
// is reset after that, and the platform restored last.
class PluginTest : public testing::Test {
 protected:
  PluginTest();
  ~PluginTest() override;

 private:
  FakePlatformScope fakePlatform_;
};

// The host style's copies, the plug-in font and the see-through, list
// background and normal fill brushes for the current settings, as configure
// derives them; the row and title heights are given, for exact geometry.
void makeResources(int rowHeight = 20, int titleHeight = 20);
// A solid style item of the two colours without a border, in the host's layout.
void setSolidStyle(StyleCopy& style, COLORREF fill, COLORREF text);

// A new empty folder in the temporary folder, named after the prefix, the
// process and a serial number; the name ends with a backslash.
std::string newTestFolder(const std::string& prefix);
// Removes the files of the folder, then the folder.
void removeTestFolder(const std::string& folder);
