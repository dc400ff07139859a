#include <gtest/gtest.h>

#include "host_api.h"
#include "windows/command_dispatcher.h"
#include "plugin_editing/editing_fixture.h"
#include "plugin_state.h"
#include "windows/list_window.h"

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
    ASSERT_TRUE(createListWindow());
  }
  void TearDown() override {
    destroyListWindow();
    EditingTest::TearDown();
  }

  void send(const char* command) { dispatchCommand(pluginState().listWindow, command); }
};

POINT topLeft(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return {r.left, r.top};
}

void drag(HWND window, int x, int y) {
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TEST_F(PlacementTest, WrittenPlacesSurviveAReconfigure) {
  PluginState& s = pluginState();
  drag(s.listWindow, 300, 40);
  drag(s.taskWindow, 420, 260);
  send("@Tickwarden.settings.write");
  EXPECT_EQ(ReadInt(settingsFile_.c_str(), "Tickwarden.x:", 0), 300);
  EXPECT_EQ(ReadInt(settingsFile_.c_str(), "Tickwarden.y:", 0), 40);

  send("@Tickwarden.settings.read");
  EXPECT_EQ(topLeft(s.listWindow).x, 300);
  EXPECT_EQ(topLeft(s.listWindow).y, 40);
  EXPECT_EQ(topLeft(s.taskWindow).x, 420);
  EXPECT_EQ(topLeft(s.taskWindow).y, 260);
}

TEST_F(PlacementTest, UnwrittenDragsAreUndoneByAReconfigure) {
  PluginState& s = pluginState();
  drag(s.listWindow, 300, 40);
  drag(s.taskWindow, 420, 260);
  ShowWindow(s.taskWindow, SW_SHOWNOACTIVATE);

  send("@Tickwarden.settings.read");
  EXPECT_EQ(topLeft(s.listWindow).x, 100);
  EXPECT_EQ(topLeft(s.listWindow).y, 100);
  EXPECT_EQ(topLeft(s.taskWindow).x, 500);
  EXPECT_EQ(topLeft(s.taskWindow).y, 300);
  EXPECT_EQ(s.settings.taskWindowX, 500);
  EXPECT_FALSE(isVisible(s.taskWindow));
}

}  // namespace
