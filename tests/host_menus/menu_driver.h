// Drives the test thread's modal popup menus and number windows from a
// helper thread, as a person at the keyboard would.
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
// Posts a key press and gives the receiving loop a moment.
void postKey(HWND window, WPARAM key);
// Closes every open menu of the thread, innermost first, so that a failed
// step never leaves the test thread stuck in a menu.
void escapeAllMenus(DWORD thread);

// Runs the steps on a helper thread while the test thread shows a menu.
class MenuDriver {
 public:
  explicit MenuDriver(std::function<void(DWORD menuThread)> steps);
  ~MenuDriver();
  MenuDriver(const MenuDriver&) = delete;
  MenuDriver& operator=(const MenuDriver&) = delete;

 private:
  std::thread thread_;
};
