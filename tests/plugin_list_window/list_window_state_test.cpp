// The list window's state lives on its handle from WM_NCCREATE to
// WM_NCDESTROY, and its procedure is one table whose rows name the steps that
// the error box reports.
#include <stdexcept>

#include "book/task_book.h"
#include "host_api.h"
#include "list_window_fixture.h"
#include "storage/settings.h"
#include "support/gdi_count.h"
#include "windows/list_paint.h"
#include "windows/list_window.h"
#include "windows/list_window_state.h"

namespace {

TEST_F(ListWindowTest, TheStateComesWithTheWindowAndGoesWithIt) {
  EXPECT_EQ(listWindowHandle(), nullptr);
  EXPECT_EQ(findListWindowState(), nullptr);
  EXPECT_THROW(listWindowState(), std::logic_error);

  // The first window of the process leaves objects that the platform keeps.
  createWindow();
  destroyListWindow();
  const int before = liveGdiObjects();

  createWindow();
  const HWND made = window();
  ASSERT_NE(made, nullptr);
  ListWindowState* state = findListWindowState();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(GetWindowLongPtrA(made, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(state));
  EXPECT_EQ(&listWindowState(), state);
  EXPECT_TRUE(state->image) << "the first paint builds the image";

  // However the window goes, its state and its image go with it.
  DestroyWindow(made);
  EXPECT_EQ(listWindowHandle(), nullptr);
  EXPECT_EQ(findListWindowState(), nullptr);
  EXPECT_EQ(liveGdiObjects(), before);
}

[[noreturn]] void failToRedraw() {
  throw std::runtime_error("redraw failed");
}
void nothingPutBack() {}
[[noreturn]] void failToRun(HWND, const char*) {
  throw std::runtime_error("command failed");
}
[[noreturn]] void failToReconfigure(HWND) {
  throw std::runtime_error("reconfigure failed");
}
[[noreturn]] void failToShowTheMenu() {
  throw std::runtime_error("menu failed");
}

TEST_F(ListWindowTest, AFailedMessageNamesTheStepOfItsRow) {
  fakeWorld().answerMessageBox = [](const MessageBoxCall&) { return IDOK; };
  currentSettings().format = "$c $t";
  addTask(true, PopupWindow, 8, "task");
  createWindow();
  setBookHooks(BookHooks{failToRedraw, nothingPutBack});
  setListWindowHandlers(ListWindowHandlers{failToRun, failToReconfigure, failToShowTheMenu});
  const struct {
    UINT message;
    WPARAM wParam;
    const char* box;
  } cases[] = {
      {WM_PAINT, 0, "Tickwarden could not draw the task list: the clock failed"},
      {WM_LBUTTONDOWN, 0, "Tickwarden could not select a task: redraw failed"},
      {WM_LBUTTONDBLCLK, 0, "Tickwarden could not switch a task on or off: redraw failed"},
      {WM_MOUSEWHEEL, WHEEL_DELTA << 16,
       "Tickwarden could not scroll the task list: redraw failed"},
      {WM_RBUTTONUP, 0, "Tickwarden could not show the menu: menu failed"},
      {kHostMsgReconfigure, 0, "Tickwarden could not apply the new settings: reconfigure failed"},
      {kHostMsgBroadcast, 0, "Tickwarden could not finish a command: command failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    fakeWorld().messageBoxes.clear();
    if (c.message == WM_PAINT) {
      // Only a format that counts down reads the clock while it draws.
      fakeWorld().duringClockRead = [] { throw std::runtime_error("the clock failed"); };
      refreshList();
      UpdateWindow(window());
      fakeWorld().duringClockRead = nullptr;
    } else {
      EXPECT_EQ(send(c.message, c.wParam, point(0, 0)), 0);
    }
    ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
    EXPECT_EQ(fakeWorld().messageBoxes[0].text, c.box);
  }
}

}  // namespace
