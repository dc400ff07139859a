// A real list window over a fresh plug-in state, drawn with the host's style,
// with recorder windows that can stand in for the host window and the slit.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "model/task.h"
#include "support/plugin_fixture.h"
#include "support/recorder_window.h"

class ListWindowTest : public PluginTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the list window as start-up does and lets it paint.
  void createWindow();
  int addTask(bool active, TaskType type, int hour, const char* text);
  // A small square icon of one colour, owned by the type icon slot.
  void setTypeIcon(TaskType type, COLORREF color, int size = 16);

  LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  static LPARAM point(int x, int y) { return MAKELPARAM(x, y); }

  HWND window() const;
  std::string folder_;
  // Not the host window or the slit until a test makes them so.
  RecorderWindow host_;
  RecorderWindow slit_;
};
