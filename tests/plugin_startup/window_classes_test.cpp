// What the three windows share: each registers its class, reports a class
// that cannot be registered and unregisters it when destroyed, so that it can
// be made again; the task definition and popup windows move by their title band.
#include <windows.h>

#include <gtest/gtest.h>

#include "commands/reconfigure.h"
#include "plugin_environment.h"
#include "plugin_startup/startup_fixture.h"
#include "support/error_box.h"
#include "support/recorder_window.h"
#include "ui/drawing_resources.h"
#include "windows/list_window.h"
#include "windows/popup_window.h"
#include "windows/task_window.h"

namespace {

struct WindowKind {
  const char* name;
  const char* className;
  const char* registrationError;
  bool (*create)();
  void (*destroy)();
  HWND (*handle)();
};

HWND taskWindowHandle() {
  return taskWindowControls().window;
}

HWND popupWindowHandle() {
  return popupWindowState().window;
}

const WindowKind kWindows[] = {
    {"list window", "TickwardenClass", "Error registering window class", createListWindow,
     destroyListWindow, listWindowHandle},
    {"task definition window", "TickwardenTaskWindowClass", "Error registering task window class",
     createTaskWindow, destroyTaskWindow, taskWindowHandle},
    {"popup window", "TickwardenPopupWindowClass", "Error registering popup window class",
     createPopupWindow, destroyPopupWindow, popupWindowHandle},
};

class WindowClassTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    configure();
    environment().hostWindow = host_.handle();
  }
  void TearDown() override {
    for (const WindowKind& kind : kWindows)
      kind.destroy();
    StartupTest::TearDown();
  }

  // Takes a WM_SYSCOMMAND that the window posted itself, without running it;
  // 0 when none was posted.
  static WPARAM takePostedSysCommand(HWND window) {
    MSG msg;
    if (!PeekMessageA(&msg, window, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE))
      return 0;
    EXPECT_EQ(msg.lParam, 0);
    return msg.wParam;
  }

  RecorderWindow host_;
};

TEST_F(WindowClassTest, EachWindowHoldsItsClassWhileItLivesAndReportsOneThatIsTaken) {
  const HINSTANCE module = GetModuleHandleA(nullptr);
  for (const WindowKind& kind : kWindows) {
    SCOPED_TRACE(kind.name);
    [&] {  // an ASSERT ends this row only
      fakeWorld().messageBoxes.clear();
      ASSERT_TRUE(kind.create());
      const HWND first = kind.handle();
      char className[64] = {};
      GetClassNameA(first, className, sizeof className);
      EXPECT_STREQ(className, kind.className);

      // The class is taken by the first window: a second one is refused.
      EXPECT_FALSE(kind.create());
      EXPECT_TRUE(
          isOnlyErrorBox(messageBoxCalls(), "Error", host_.handle(), kind.registrationError));
      EXPECT_EQ(kind.handle(), first) << "the first window stays";

      kind.destroy();
      EXPECT_FALSE(IsWindow(first));
      EXPECT_EQ(kind.handle(), nullptr);
      WNDCLASSA info{};
      EXPECT_FALSE(GetClassInfoA(module, kind.className, &info));
      EXPECT_TRUE(kind.create()) << "made again after its class was released";
      kind.destroy();
    }();
  }
}

TEST_F(WindowClassTest, OnlyAPressInTheTitleBandMovesTheWindow) {
  const int th = drawingResources().titleHeight;
  ASSERT_GT(th, 2);
  const struct {
    int y;
    bool moves;
  } presses[] = {{0, true}, {th - 1, true}, {th, false}, {90, false}};
  for (const WindowKind& kind : {kWindows[1], kWindows[2]}) {
    SCOPED_TRACE(kind.name);
    [&] {  // an ASSERT ends this row only
      ASSERT_TRUE(kind.create());
      const HWND window = kind.handle();
      for (const auto& press : presses) {
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, press.y));
        // A move by the caption that follows the mouse.
        EXPECT_EQ(takePostedSysCommand(window), press.moves ? WPARAM{SC_MOVE | HTCAPTION} : 0)
            << "y = " << press.y;
        EXPECT_EQ(takePostedSysCommand(window), 0u) << "one command per press";
      }
    }();
  }
}

}  // namespace
