// Stored places that no monitor shows any more are brought back on screen by
// the placement; places that are even partly on screen are kept exactly.
#include <climits>
#include <string>

#include "list_window_fixture.h"
#include "plugin_environment.h"
#include "settings/settings_store.h"
#include "windows/list_window.h"
#include "windows/popup_window.h"
#include "windows/task_window.h"
#include "windows/window_placement.h"
#include "windows/window_places.h"

namespace {

RECT workArea() {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  return info.rcWork;
}

POINT corner(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return POINT{r.left, r.top};
}

class ReachablePlacementTest : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    createWindow();
    ASSERT_TRUE(createTaskWindow());
    ASSERT_TRUE(createPopupWindow());
  }
  void TearDown() override {
    destroyTaskWindow();
    destroyPopupWindow();
    ListWindowTest::TearDown();
  }

  // Stores the same place for all three windows and applies it.
  void place(int x, int y) {
    WindowPlaces places = windowPlaces();
    places.listX = places.taskWindowX = places.popupWindowX = x;
    places.listY = places.taskWindowY = places.popupWindowY = y;
    setWindowPlaces(places);
    applyPlacement(window());
  }
};

TEST_F(ReachablePlacementTest, PlacesOffEveryMonitorComeOntoTheNearestOne) {
  const RECT work = workArea();
  const LONG right = work.right;
  const LONG bottom = work.bottom;
  struct Case {
    const char* name;
    int x;
    int y;
    // Expected corners of the list (200 x 100), task (240 x 230) and popup
    // (240 x 105) windows: a window whose place is kept gives x, y back.
    POINT list;
    POINT task;
    POINT popup;
  };
  const Case cases[] = {
      {"far right", 5000, 100, {right - 200, 100}, {right - 240, 100}, {right - 240, 100}},
      {"just past the right edge",
       right,
       40,
       {right - 200, 40},
       {right - 240, 40},
       {right - 240, 40}},
      {"far below", 100, 5000, {100, bottom - 100}, {100, bottom - 230}, {100, bottom - 105}},
      {"far up and left",
       -5000,
       -3000,
       {work.left, work.top},
       {work.left, work.top},
       {work.left, work.top}},
      {"at the limits of the stored numbers",
       INT_MAX,
       INT_MIN,
       {right - 200, work.top},
       {right - 240, work.top},
       {right - 240, work.top}},
      {"partly off to the upper left", -150, -50, {-150, -50}, {-150, -50}, {-150, -50}},
      {"one pixel inside at the lower right",
       right - 1,
       bottom - 1,
       {right - 1, bottom - 1},
       {right - 1, bottom - 1},
       {right - 1, bottom - 1}},
  };
  for (const Case& c : cases) {
    place(c.x, c.y);
    const POINT list = corner(window());
    const POINT task = corner(taskWindowControls().window);
    const POINT popup = corner(popupWindowState().window);
    EXPECT_EQ(list.x, c.list.x) << c.name;
    EXPECT_EQ(list.y, c.list.y) << c.name;
    EXPECT_EQ(task.x, c.task.x) << c.name;
    EXPECT_EQ(task.y, c.task.y) << c.name;
    EXPECT_EQ(popup.x, c.popup.x) << c.name;
    EXPECT_EQ(popup.y, c.popup.y) << c.name;
    // The move reaches x and y in memory, as every placement move does.
    EXPECT_EQ(listWindowPlace().x, c.list.x) << c.name;
    EXPECT_EQ(listWindowPlace().y, c.list.y) << c.name;
  }
  // Nothing reaches the settings file without "settings.write".
  endOfMessageSettings();
  EXPECT_EQ(GetFileAttributesA(environment().settingsFilePath.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ReachablePlacementTest, AWindowLargerThanTheScreenShowsItsTopLeftCorner) {
  const RECT work = workArea();
  noteListWindowSized((work.right - work.left) + 500, (work.bottom - work.top) + 300);
  place(9000, 9000);
  const POINT list = corner(window());
  EXPECT_EQ(list.x, work.left);
  EXPECT_EQ(list.y, work.top);
}

TEST_F(ReachablePlacementTest, TheSlitKeepsTheListWindowWhereverTheSettingsPointTo) {
  destroyListWindow();
  environment().slitWindow = slit_.handle();
  createWindow();
  MoveWindow(window(), 30, 40, 200, 100, TRUE);
  place(-9000, 9000);
  const POINT list = corner(window());
  EXPECT_EQ(list.x, 30);
  EXPECT_EQ(list.y, 40);
}

}  // namespace
