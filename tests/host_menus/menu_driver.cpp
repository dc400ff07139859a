#include "menu_driver.h"

namespace {

struct WindowSearch {
  const char* className;
  std::vector<HWND> found;
};

BOOL CALLBACK collectWindow(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) == search->className && IsWindowVisible(window))
    search->found.push_back(window);
  return TRUE;
}

}  // namespace

std::vector<HWND> visibleThreadWindows(DWORD thread, const char* className) {
  WindowSearch search{className, {}};
  EnumThreadWindows(thread, collectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND waitForThreadWindow(DWORD thread, const char* className) {
  for (int i = 0; i < 300; ++i) {
    const std::vector<HWND> found = visibleThreadWindows(thread, className);
    if (!found.empty())
      return found.front();
    Sleep(10);
  }
  return nullptr;
}

void postKey(HWND window, WPARAM key) {
  PostMessageA(window, WM_KEYDOWN, key, 0);
  Sleep(40);
}

void escapeAllMenus(DWORD thread) {
  for (int i = 0; i < 5; ++i) {
    const std::vector<HWND> menus = visibleThreadWindows(thread, "#32768");
    if (menus.empty())
      return;
    postKey(menus.front(), VK_ESCAPE);
    Sleep(60);
  }
}

MenuDriver::MenuDriver(std::function<void(DWORD)> steps)
    : thread_([steps, menuThread = GetCurrentThreadId()] { steps(menuThread); }) {}

MenuDriver::~MenuDriver() {
  thread_.join();
}
