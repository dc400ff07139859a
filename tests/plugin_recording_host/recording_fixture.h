// The plug-in against the recording host: a clean plug-in state, a task file
// that lives only in the double, the real task definition window and a plain
// list window for the commands, over the fake platform.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/task.h"
#include "recording_host.h"
#include "support/plugin_fixture.h"

class RecordingHostTest : public PluginTest {
 public:
  static constexpr const char* kTaskFile = "C:\\recorded\\Tickwarden.tsx";

  void SetUp() override;
  void TearDown() override;

  HWND listWindow() const { return listWindow_; }
  void dispatch(const std::string& command);
  // A click on one of the task definition window's buttons.
  void click(HWND button);
  // Replaces the task list; the first task is selected.
  void setTasks(const std::vector<Task>& tasks);
  // Raw key lines of the task file, as a hand edit would leave them.
  void storeTaskFile(const RecordedFile& keys);

  // The boxes shown, and what the open-file dialog answers.
  static std::vector<MessageBoxCall>& boxes() { return fakeWorld().messageBoxes; }
  static std::string& chosenFile() { return fakeWorld().chosenFile; }

 private:
  HWND listWindow_ = nullptr;
};

// "WriteString Tickwarden.task[0].text: value": one call, for comparisons.
std::string describe(const HostCall& call);
// The calls that a save or a load makes, described, in order.
std::vector<std::string> described(const std::vector<HostCall>& calls);
