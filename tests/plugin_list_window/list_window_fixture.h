// A real list window over a fresh plug-in state, drawn with the host's style.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "model/task.h"

// A window that stands in for the host window or the slit and records the
// host messages it receives.
struct RecordedMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::vector<DWORD> registered;  // the 0-terminated list of a 10001, without the 0
};

HWND createRecorderWindow();
std::vector<RecordedMessage>& recordedMessages();

class ListWindowTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the list window as start-up does and lets it paint.
  void createWindow();
  // The host's style copies, font and brushes for the current settings, as
  // configure derives them; the row height is fixed for exact geometry.
  void makeResources(int rowHeight = 20);
  int addTask(bool active, TaskType type, int hour, const char* text);
  // A small square icon of one colour, owned by the type icon slot.
  void setTypeIcon(TaskType type, COLORREF color, int size = 16);

  LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  static LPARAM point(int x, int y) { return MAKELPARAM(x, y); }

  HWND window() const;
  std::string folder_;
};
