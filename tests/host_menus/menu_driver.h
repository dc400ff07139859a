// Drives the test thread's modal popup menus and number windows from a
// helper thread, as a person at the keyboard would, and waits for what it
// does to be taken instead of sleeping.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

// Visible top-level windows of the class that belong to the thread.
std::vector<HWND> visibleThreadWindows(DWORD thread, const char* className);
// Waits up to three seconds for one; null when none came.
HWND waitForThreadWindow(DWORD thread, const char* className);
// Posts the message to a window of the menu thread and waits until that
// thread has taken it and everything posted before it, or the window is
// gone; false when neither happened within three seconds. Only on the
// thread of a MenuDriver, which watches the menu thread's messages.
bool postAndWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A key press, as postAndWait.
bool postKey(HWND window, WPARAM key);
// Closes every open menu of the thread; true when none is left open.
bool escapeAllMenus(DWORD thread);

// Once the test thread shows a popup menu, runs the steps on a helper thread
// with that menu's window, then closes whatever menu the steps left open, so
// that a failed step never leaves the test thread stuck in a menu. When no
// menu shows within three seconds the steps do not run, and menuShowed()
// says so.
class MenuDriver {
 public:
  using Steps = std::function<void(HWND menu, DWORD menuThread)>;
  explicit MenuDriver(Steps steps);
  ~MenuDriver();
  MenuDriver(const MenuDriver&) = delete;
  MenuDriver& operator=(const MenuDriver&) = delete;

  // Waits for the helper thread to end; true when the menu showed.
  bool menuShowed();

 private:
  void run(const Steps& steps, DWORD menuThread);

  bool menuShowed_ = false;
  std::thread thread_;
};
