// A start that throws, behind the entry guard of the start exports; and the
// places at which start-up makes the task definition and popup windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "commands/reconfigure.h"
#include "guard/entry_guard.h"
#include "host/lifecycle.h"
#include "app/host_window.h"
#include "plugin_startup/startup_fixture.h"
#include "support/error_box.h"
#include "windows/list_window.h"
#include "windows/popup_window.h"
#include "windows/task_window.h"

namespace {

class GuardedStartTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    host_ = createHostWindow(GetModuleHandleA(nullptr));
  }
  void TearDown() override {
    stopPlugin();
    destroyHostWindow();
    StartupTest::TearDown();
  }
  static size_t timersStarted() { return fakeWorld().setTimerCalls.size(); }
  HWND host_ = nullptr;
};

TEST_F(GuardedStartTest, AStartThatThrowsIsReportedTakenDownAndReturnsOne) {
  // A class of the same name makes the task window's registration fail, and
  // its error box throws: the list window exists by then.
  const HINSTANCE module = pluginModule();
  ASSERT_NE(nullptr, module);
  WNDCLASSA blocker{};
  blocker.lpfnWndProc = DefWindowProcA;
  blocker.hInstance = module;
  blocker.lpszClassName = "TickwardenTaskWindowClass";
  ASSERT_TRUE(RegisterClassA(&blocker));
  // The failing registration's box throws; the others are shown.
  fakeWorld().answerMessageBox = [](const MessageBoxCall& box) {
    if (box.text == "Error registering task window class")
      throw std::runtime_error("the box could not be shown");
    return IDOK;
  };

  EXPECT_EQ(1, guardStart("start", [&] { return startPlugin(module); }));
  UnregisterClassA("TickwardenTaskWindowClass", module);

  EXPECT_TRUE(isOnlyErrorBox(messageBoxCalls(), "Error", host_,
                             "Tickwarden could not start: the box could not be shown"));
  // No window, class or timer outlives the failed start.
  EXPECT_EQ(nullptr, listWindowHandle());
  EXPECT_EQ(nullptr, FindWindowA("TickwardenClass", nullptr));
  WNDCLASSA info{};
  EXPECT_FALSE(GetClassInfoA(module, "TickwardenClass", &info));
  EXPECT_EQ(0u, timersStarted());

  // The next start works.
  EXPECT_EQ(0, guardStart("start", [&] { return startPlugin(module); }));
  EXPECT_TRUE(IsWindowVisible(listWindowHandle()));
  EXPECT_EQ(1u, timersStarted());
  EXPECT_EQ(1u, messageBoxCalls().size());
}

TEST_F(GuardedStartTest, WindowsStoredOffScreenAreMadeOnScreen) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  setSetting("Tickwarden.taskWindow.x:", 7000);
  setSetting("Tickwarden.taskWindow.y:", 50);
  setSetting("Tickwarden.popupWindow.x:", -120);
  setSetting("Tickwarden.popupWindow.y:", -9000);
  configure();
  ASSERT_TRUE(createTaskWindow());
  ASSERT_TRUE(createPopupWindow());
  RECT task{};
  RECT popup{};
  GetWindowRect(taskWindowControls().window, &task);
  GetWindowRect(popupWindowState().window, &popup);
  destroyTaskWindow();
  EXPECT_EQ(work.right - 240, task.left);
  EXPECT_EQ(50, task.top);
  EXPECT_EQ(work.left, popup.left) << "the whole window comes on screen";
  EXPECT_EQ(work.top, popup.top);
}

}  // namespace
