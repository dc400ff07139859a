// Each test gets a folder of its own under the temp folder, so that files the
// store keeps in memory from one test are never seen by another.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/file_bytes.h"

class SettingsFileTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Full path of a file in this test's folder.
  std::string pathOf(const std::string& name) const { return folder_ + "\\" + name; }

  std::string folder_;
};
