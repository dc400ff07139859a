// Mouse input on the real list window: selection, toggling, scrolling, and the
// moves and resizes started with Ctrl and Alt.
#include <cstring>
#include <set>
#include <string>

#include "book/task_book.h"
#include "host_api.h"
#include "list_window_fixture.h"
#include "plugin_environment.h"
#include "settings/settings_store.h"
#include "support/file_bytes.h"
#include "support/screenshot.h"
#include "support/window_text.h"
#include "windows/list_hit_test.h"
#include "windows/list_window.h"
#include "windows/list_window_state.h"
#include "windows/task_window.h"

namespace {

struct HitCase {
  int tasks;
  int scrollOffset;
  int x;
  int y;
  int expected;
};

// Window 200 x 100, all margins 10, row height 20.
const HitCase kHitCases[] = {
    {2, 0, 50, 30, -1},                       // boundary between the first two bands
    {2, 0, 50, 31, 1},                        // second band
    {2, 0, 50, 11, 0},                        // first pixel of the first band
    {2, 0, 50, 10, -1},                       // top margin
    {2, 0, 10, 20, -1},                       // left margin
    {2, 0, 190, 20, -1},                      // right margin
    {2, 0, 189, 20, 0},                       // last column of the list area
    {2, 0, 50, 90, -1},                       // bottom margin
    {2, 0, 50, 55, -1},                       // third band, below the last task
    {0, 0, 50, 20, -1},                       // empty list
    {5, 3, 50, 20, 3},                        // scrolled: the first band shows task 3
    {5, 3, 50, 40, 4},   {5, 3, 50, 60, -1},  // third band, past the last task
    {5, 7, 50, 20, -1},                       // offset beyond the last task
};

// Takes a posted WM_SYSCOMMAND off the queue before anything dispatches it,
// so that no modal move or size loop starts; 0 when none was posted.
WPARAM takePostedSysCommand(HWND window) {
  MSG msg;
  if (PeekMessageA(&msg, window, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE))
    return msg.wParam;
  return 0;
}

// The line of a settings text that begins with the key, or "".
std::string lineOf(const std::string& text, const std::string& key) {
  const size_t start = text.find(key);
  if (start == std::string::npos)
    return "";
  return text.substr(start, text.find('\n', start) - start);
}

}  // namespace

TEST_F(ListWindowTest, HitTestFindsTheRowUnderThePoint) {
  TaskBook& book = taskBook();
  for (const HitCase& c : kHitCases) {
    book.editTasks().clear();
    for (int i = 0; i < c.tasks; ++i)
      addTask(true, PopupWindow, 10 + i, "task");
    book.scrollTo(c.scrollOffset);
    EXPECT_EQ(hitTest(c.x, c.y), c.expected)
        << c.tasks << " tasks, offset " << c.scrollOffset << ", at " << c.x << "," << c.y;
  }
}

TEST_F(ListWindowTest, ClickSelectsTheRowAndAMissDeselects) {
  addTask(true, PopupWindow, 8, "first");
  addTask(true, PopupWindow, 9, "second");
  createWindow();
  ASSERT_TRUE(createTaskWindow());
  const TaskWindowControls& editor = taskWindowControls();
  ShowWindow(editor.window, SW_SHOWNA);

  EXPECT_EQ(send(WM_LBUTTONDOWN, MK_LBUTTON, point(50, 35)), 0);
  EXPECT_EQ(taskBook().selectedIndex(), 1);
  EXPECT_FALSE(listWindowState().image) << "the selection change must drop the image";
  EXPECT_TRUE(IsWindowVisible(editor.window)) << "a click keeps the editor's visibility";
  EXPECT_EQ(windowText(editor.textEdit), "second") << "the editor shows the clicked task";

  pumpMessages();
  send(WM_LBUTTONDOWN, MK_LBUTTON, point(50, 75));  // below the last row
  EXPECT_EQ(taskBook().selectedIndex(), -1);
  EXPECT_FALSE(IsWindowVisible(editor.window));
  destroyTaskWindow();
}

TEST_F(ListWindowTest, DoubleClickTogglesTheTaskAndSavesTheList) {
  TaskBook& book = taskBook();
  const TaskList& tasks = book.tasks();
  addTask(true, PopupWindow, 12, "noon");
  addTask(false, PopupWindow, 8, "morning");
  createWindow();

  // The inactive task becomes active and, being earlier, moves to the top.
  send(WM_LBUTTONDBLCLK, MK_LBUTTON, point(50, 35));
  ASSERT_EQ(tasks.count(), 2);
  EXPECT_EQ(book.selectedIndex(), 0);
  EXPECT_STREQ(tasks.at(0).text(), "morning");
  EXPECT_TRUE(tasks.at(0).active());

  // The file on disk holds the new order and flags.
  ASSERT_TRUE(endOfMessageSettings());
  const std::string file = fileBytesOrMissing(environment().taskFilePath);
  EXPECT_NE(lineOf(file, "Tickwarden.task[0].text:").find("morning"), std::string::npos) << file;
  EXPECT_NE(lineOf(file, "Tickwarden.task[0].active:").find("true"), std::string::npos) << file;
  EXPECT_NE(lineOf(file, "Tickwarden.task[1].text:").find("noon"), std::string::npos) << file;
  TaskList shown = tasks;
  book.load();
  ASSERT_EQ(tasks.count(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(::testing::Message() << "task " << i);
    EXPECT_STREQ(tasks.at(i).text(), shown.at(i).text());
    EXPECT_EQ(tasks.at(i).active(), shown.at(i).active());
  }

  // A second double-click on it makes it inactive again, and it goes last.
  send(WM_LBUTTONDBLCLK, MK_LBUTTON, point(50, 15));
  EXPECT_EQ(book.selectedIndex(), 1);
  EXPECT_STREQ(tasks.at(1).text(), "morning");
  EXPECT_FALSE(tasks.at(1).active());
}

TEST_F(ListWindowTest, DoubleClickBesideTheRowsDeselectsAndSavesUnchanged) {
  TaskBook& book = taskBook();
  addTask(false, RunProgram, 8, "kept");
  book.select(0);
  createWindow();
  ASSERT_TRUE(createTaskWindow());
  HWND taskWindow = taskWindowControls().window;
  ShowWindow(taskWindow, SW_SHOWNA);
  send(WM_LBUTTONDBLCLK, MK_LBUTTON, point(5, 5));
  EXPECT_EQ(book.selectedIndex(), -1);
  EXPECT_FALSE(IsWindowVisible(taskWindow)) << "a double-click hides the editor";
  destroyTaskWindow();
  EXPECT_FALSE(book.tasks().at(0).active());
  book.load();
  ASSERT_EQ(book.tasks().count(), 1) << "the unchanged list is saved too";
  EXPECT_STREQ(book.tasks().at(0).text(), "kept");
}

TEST_F(ListWindowTest, WheelMovesOneRowAndStopsAtBothEnds) {
  struct WheelCase {
    int tasks;
    int startOffset;
    short delta;
    int expected;
  };
  const WheelCase cases[] = {
      {3, 0, -120, 1},                   // towards the user: next row
      {3, 0, -600, 1},                   // one row whatever the delta
      {3, 2, -120, 2},                   // last task already in the first row
      {3, 0, 120, 0},                    // away from the user at the top
      {3, 2, 1, 1},                      // any positive delta goes up one row
      {3, 9, 120, 2},                    // an offset left beyond the list comes back
      {3, 9, -120, 2}, {0, 0, -120, 0},  // empty list
      {0, 0, 120, 0},
  };
  createWindow();
  TaskBook& book = taskBook();
  for (const WheelCase& c : cases) {
    book.editTasks().clear();
    for (int i = 0; i < c.tasks; ++i)
      addTask(true, PopupWindow, 10 + i, "task");
    book.scrollTo(c.startOffset);
    send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), point(50, 50));
    EXPECT_EQ(book.scrollOffset(), c.expected)
        << c.tasks << " tasks, offset " << c.startOffset << ", delta " << c.delta;
  }
}

TEST_F(ListWindowTest, AltF4DoesNotCloseTheWindow) {
  createWindow();
  EXPECT_EQ(send(WM_SYSCOMMAND, SC_CLOSE, 0), 0);
  pumpMessages();
  EXPECT_TRUE(IsWindow(window()));
  EXPECT_TRUE(IsWindowVisible(window()));
}

TEST_F(ListWindowTest, CtrlOrAltPressStartsAMoveOrASizeAndKeepsTheSelection) {
  struct KeyCase {
    bool ctrl;
    bool alt;
    WPARAM command;
  };
  const KeyCase cases[] = {
      {true, false, 0xF012},  // move following the mouse
      {false, true, 0xF008},  // size by the bottom right corner
      {true, true, 0xF012},   // both: move
  };
  addTask(true, PopupWindow, 8, "first");
  taskBook().select(0);
  createWindow();
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ctrl " << c.ctrl << ", alt " << c.alt);
    std::set<int>& keys = fakeWorld().keysDown;
    keys.clear();
    if (c.ctrl)
      keys.insert(VK_CONTROL);
    if (c.alt)
      keys.insert(VK_MENU);
    send(WM_LBUTTONDOWN, MK_LBUTTON, point(50, 75));  // a miss that would deselect
    EXPECT_EQ(takePostedSysCommand(window()), c.command) << "ctrl " << c.ctrl << ", alt " << c.alt;
    EXPECT_EQ(takePostedSysCommand(window()), 0u) << "one command per press";
    EXPECT_EQ(taskBook().selectedIndex(), 0);
  }
  // Without either key the same press deselects.
  fakeWorld().keysDown.clear();
  send(WM_LBUTTONDOWN, MK_LBUTTON, point(50, 75));
  EXPECT_EQ(takePostedSysCommand(window()), 0u);
  EXPECT_EQ(taskBook().selectedIndex(), -1);
}

TEST_F(ListWindowTest, HostMessagesReachTheDispatcher) {
  setWallClock(wallMilliseconds(2031, 3, 4, 10, 20));
  createWindow();
  char command[] = "@Tickwarden.task.new";
  EXPECT_EQ(send(kHostMsgBroadcast, 0, reinterpret_cast<LPARAM>(command)), 0);
  const TaskBook& book = taskBook();
  ASSERT_EQ(book.tasks().count(), 1);
  EXPECT_EQ(book.selectedIndex(), 0);
  EXPECT_EQ(book.tasks().at(0).year(), 2031);
}
