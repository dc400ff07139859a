// The countdown before a shutdown on the real host. Under Wine a shutdown
// that reaches the system asks every top-level window whether the session
// may end (WM_QUERYENDSESSION); a window of this test answers no, which also
// keeps the session, and counts the questions: "Now" must bring one, and
// "Cancel" none, also after the countdown would have run out.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"
#include "e2e/host_process.h"
#include "host_api.h"
#include "settings/settings_store.h"
#include "support/screenshot.h"

namespace {

const char kCountdownClass[] = "TickwardenCountdownWindowClass";
constexpr int kWarningSeconds = 5;
constexpr int kTitleHeight = 14;  // the style's 12-pixel font + 2

// A hidden top-level window of this process that refuses every end of the
// session and counts the requests.
class SessionWatcher {
 public:
  SessionWatcher() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "TickwardenTestSessionWatcher";
    RegisterClassA(&windowClass);
    window_ = CreateWindowExA(0, windowClass.lpszClassName, "session watcher", WS_POPUP, 0, 0, 10,
                              10, nullptr, nullptr, windowClass.hInstance, nullptr);
  }
  ~SessionWatcher() {
    DestroyWindow(window_);
    UnregisterClassA("TickwardenTestSessionWatcher", GetModuleHandleA(nullptr));
  }
  SessionWatcher(const SessionWatcher&) = delete;
  SessionWatcher& operator=(const SessionWatcher&) = delete;

  bool made() const { return window_ != nullptr; }
  static int requests() { return requests_; }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_QUERYENDSESSION) {
      ++requests_;
      return FALSE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  HWND window_ = nullptr;
  static inline int requests_ = 0;
};

// Adds a shutdown task for the next minute and waits, dispatching this
// thread's messages, for its countdown window; null if none came.
HWND countdownOfANewShutdown(const HostProcess& host, const char* text, int count) {
  SYSTEMTIME due{};
  if (!addTask(host, std::string("+1 shutdown ") + text, text, count, due))
    return nullptr;
  HWND window = nullptr;
  pumpUntil(
      [&] {
        for (HWND found : host.windows(kCountdownClass, nullptr))
          if (IsWindowVisible(found))
            window = found;
        return window != nullptr;
      },
      millisecondsUntil(due) + kHostAnswerMs);
  return window;
}

void click(HWND window, const char* caption) {
  const HWND button = FindWindowExA(window, nullptr, "BUTTON", caption);
  ASSERT_NE(nullptr, button) << caption;
  PostMessageA(button, BM_CLICK, 0, 0);
}

bool gone(const HostProcess& host) {
  return host.windows(kCountdownClass, nullptr).empty();
}

TEST(PowerCountdownEndToEnd, CancelKeepsTheShutdownFromTheSystemAndNowLetsItThrough) {
  SessionWatcher watcher;
  ASSERT_TRUE(watcher.made());
  HostProcess host("power_countdown");
  host.writeStyle(kSolidStyle);
  WriteInt(host.settingsFile().c_str(), "Tickwarden.powerWarningSeconds:", kWarningSeconds);
  ASSERT_TRUE(flushSettings());
  ASSERT_TRUE(host.start());

  const HWND countdown = countdownOfANewShutdown(host, "Cancelled night", 1);
  ASSERT_NE(nullptr, countdown) << "the countdown window shows when the shutdown falls due";
  const LONG_PTR extended = GetWindowLongPtrA(countdown, GWL_EXSTYLE);
  EXPECT_TRUE(extended & WS_EX_TOPMOST);
  EXPECT_TRUE(extended & WS_EX_NOACTIVATE);
  EXPECT_NE(countdown, GetForegroundWindow()) << "it does not take the keyboard";
  RECT frame{};
  GetWindowRect(countdown, &frame);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work.left + (work.right - work.left - 260) / 2, frame.left) << "at the screen's centre";
  EXPECT_EQ(work.top + (work.bottom - work.top - 120) / 2, frame.top);
  const Image shot = capturePainted(countdown);
  savePicture(shot, "countdown_window");
  ASSERT_EQ(260, shot.width);
  ASSERT_EQ(120, shot.height);
  EXPECT_EQ(kSolidSelectedFill, shot.colorAt(3, 3)) << "title band";
  EXPECT_GT(shot.countIn(RECT{2, 2, 258, kTitleHeight}, kSolidSelectedText), 20) << "title";
  EXPECT_EQ(kSolidNormalFill, shot.colorAt(1, 60)) << "background";
  EXPECT_GT(shot.countIn(RECT{6, kTitleHeight + 4, 254, 2 * kTitleHeight + 4}, kSolidNormalText),
            20)
      << "the headline";
  EXPECT_GT(shot.countIn(RECT{6, 2 * kTitleHeight + 6, 254, 80}, kSolidNormalText), 20)
      << "the task's text";

  click(countdown, "Cancel");
  EXPECT_TRUE(pumpUntil([&] { return gone(host); }, kHostAnswerMs));
  // Past the end the countdown had.
  pumpUntil([] { return false; }, (kWarningSeconds + 3) * 1000);
  EXPECT_EQ(0, SessionWatcher::requests()) << "the cancelled shutdown reached the system";
  EXPECT_TRUE(host.running());
  const std::string file = host.taskFile();
  EXPECT_TRUE(waitForTaskFile([&] { return !savedTask(file, 0).active; }, kHostAnswerMs))
      << "retired when it fell due";

  // The same observer sees a shutdown that goes through.
  const HWND second = countdownOfANewShutdown(host, "Night now", 2);
  ASSERT_NE(nullptr, second);
  click(second, "Now");
  EXPECT_TRUE(pumpUntil([] { return SessionWatcher::requests() > 0; }, kHostAnswerMs))
      << "the shutdown did not reach the system";
  EXPECT_TRUE(gone(host));
  EXPECT_TRUE(messageBoxTitles(host).empty());
  EXPECT_EQ(0u, host.close());
}

}  // namespace
