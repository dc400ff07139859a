/*
 * Checks where the list window and the task window stand once the settings are read again: at the
 * places last written, not where they were dragged since. The fixture stores known places before
 * it creates the windows, and the tests then move them and send commands through the list window's
 * handle. A write between drag and read decides which places are expected.
 */
#include <gtest/gtest.h>

#include "commands/command_dispatcher.h"
#include "host_api.h"
#include "plugin_editing/editing_fixture.h"
#include "storage/settings.h"
#include "windows/list_window.h"
#include "windows/task_window.h"
#include "windows/window_places.h"

namespace {

// Stored places: the list window at 100, 100 and the task window at 500, 300.
class PlacementTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    const char* file = settingsFile_.c_str();
    WriteInt(file, "Tickwarden.x:", 100);
    WriteInt(file, "Tickwarden.y:", 100);
    WriteInt(file, "Tickwarden.taskWindow.x:", 500);
    WriteInt(file, "Tickwarden.taskWindow.y:", 300);
    // Comes after the writes, so the windows start from the stored places. A failure here skips
    // the test's body, but TearDown still runs.
    ASSERT_TRUE(createListWindow());
  }
  void TearDown() override {
    destroyListWindow();
    EditingTest::TearDown();
  }

  void send(const char* command) { dispatchCommand(listWindowHandle(), command); }
};

POINT topLeft(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return {r.left, r.top};
}

void drag(HWND window, int x, int y) {
  // The flags keep size, stacking order and activation, so only the place changes.
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TEST_F(PlacementTest, WrittenPlacesSurviveAReconfigure) {
  const HWND list = listWindowHandle();
  const HWND task = taskWindowControls().window;
  drag(list, 300, 40);
  drag(task, 420, 260);
  send("@Tickwarden.settings.write");
  EXPECT_EQ(ReadInt(settingsFile_.c_str(), "Tickwarden.x:", 0), 300);
  EXPECT_EQ(ReadInt(settingsFile_.c_str(), "Tickwarden.y:", 0), 40);

  send("@Tickwarden.settings.read");
  EXPECT_EQ(topLeft(list).x, 300);
  EXPECT_EQ(topLeft(list).y, 40);
  EXPECT_EQ(topLeft(task).x, 420);
  EXPECT_EQ(topLeft(task).y, 260);
}

TEST_F(PlacementTest, UnwrittenDragsAreUndoneByAReconfigure) {
  const HWND list = listWindowHandle();
  const HWND task = taskWindowControls().window;
  drag(list, 300, 40);
  drag(task, 420, 260);
  // Shown first, so that the check for a hidden window at the end proves that the read hid it.
  ShowWindow(task, SW_SHOWNOACTIVATE);

  send("@Tickwarden.settings.read");
  EXPECT_EQ(topLeft(list).x, 100);
  EXPECT_EQ(topLeft(list).y, 100);
  EXPECT_EQ(topLeft(task).x, 500);
  EXPECT_EQ(topLeft(task).y, 300);
  // The remembered place has to go back too, not just the window on the screen.
  EXPECT_EQ(taskWindowPlace().x, 500);
  EXPECT_FALSE(isVisible(task));
}

}  // namespace
