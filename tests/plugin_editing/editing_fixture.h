// Shared set-up of the editing tests: a clean plug-in state with known solid
// style colours, private task and settings files, the real task definition
// window and a stand-in list window, over the fake platform.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/task.h"
#include "support/plugin_fixture.h"
#include "support/window_text.h"

constexpr COLORREF kNormalFill = RGB(0x20, 0x40, 0x60);
constexpr COLORREF kNormalText = RGB(0xF0, 0xE0, 0xD0);
constexpr COLORREF kSelectedFill = RGB(0xE0, 0x90, 0x30);
constexpr COLORREF kSelectedText = RGB(0x10, 0x20, 0x30);
constexpr int kTitleHeight = 16;

class EditingTest : public PluginTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The stand-in for the list window: commands are dispatched to it.
  HWND listWindow() const { return listWindow_; }
  void dispatch(const std::string& command);

  // Replaces the task list; the selected index and scroll offset are reset.
  void setTasks(const std::vector<Task>& tasks);
  const Task& selectedTask();

  // The task count in the task file, or -1 when nothing was saved.
  int savedTaskCount() const;
  // A cached list image that refreshList drops; true while it is still there.
  void giveListAnImage();
  bool listImageKept() const;

  std::string folder_;  // ends with a backslash
  std::string taskFile_;
  std::string settingsFile_;

 private:
  HWND listWindow_ = nullptr;
};

Task makeTask(bool active, int type, int hour, int minute, int day, int month, int year,
              const char* text = "");
void setText(HWND window, const std::string& text);
// A click on one of the task definition window's buttons.
void click(HWND button);
bool isVisible(HWND window);
