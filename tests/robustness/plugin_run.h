// The plug-in started by its real start function in a fresh folder of its
// own, inside a host stand-in window, with the platform calls that a test
// must not let happen (modal boxes, launches, timers, the clock) replaced.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct BoxCall {
  std::string text;
  std::string caption;
  UINT flags;
};

// What the fakes saw, and how the message boxes answer.
struct FakeCalls {
  std::vector<BoxCall> boxes;
  int launches = 0;
  int openDialogs = 0;
  std::function<int(const BoxCall&)> answer;  // unset: IDNO
};

FakeCalls& fakeCalls();

class PluginRunTest : public ::testing::Test {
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

// The raw bytes of a file; empty when it cannot be read.
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);
