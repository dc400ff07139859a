#include "menu_driver.h"

#include <atomic>

#include "support/poll_until.h"
#include "support/screenshot.h"

namespace {

constexpr DWORD kWaitMs = 3000;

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

// Waits up to three seconds for the condition.
template <typename Condition>
bool waitUntil(Condition condition) {
  return pollUntil(condition, kWaitMs);
}

// A marker posted after each message: once the menu thread takes the marker
// out of its queue, it has handled every message posted before it.
UINT markerMessage() {
  static const UINT message = RegisterWindowMessageA("TickwardenTestMenuDriverMarker");
  return message;
}
std::atomic<WPARAM> lastMarkerPosted{0};
std::atomic<WPARAM> lastMarkerTaken{0};

LRESULT CALLBACK noteTakenMarker(int code, WPARAM removed, LPARAM lParam) {
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  if (code == HC_ACTION && removed == PM_REMOVE && msg->message == markerMessage())
    lastMarkerTaken = msg->wParam;
  return CallNextHookEx(nullptr, code, removed, lParam);
}

// The menu's window shows before its loop runs; a key taken before then
// would be lost.
bool inMenuLoop(DWORD thread) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMENUMODE);
}

}  // namespace

std::vector<HWND> visibleThreadWindows(DWORD thread, const char* className) {
  WindowSearch search{className, {}};
  EnumThreadWindows(thread, collectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND waitForThreadWindow(DWORD thread, const char* className) {
  HWND found = nullptr;
  waitUntil([&] {
    const std::vector<HWND> windows = visibleThreadWindows(thread, className);
    found = windows.empty() ? nullptr : windows.front();
    return found != nullptr;
  });
  return found;
}

bool postAndWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const WPARAM marker = ++lastMarkerPosted;
  if (!PostMessageA(window, message, wParam, lParam) ||
      !PostMessageA(window, markerMessage(), marker, 0))
    return false;
  if (!waitUntil([&] { return lastMarkerTaken >= marker || !IsWindowVisible(window); }))
    return false;
  // A sent message is handled only once the thread asks for its next
  // message: what the posted one started is done by then.
  DWORD_PTR ignored = 0;
  return !IsWindowVisible(window) ||
         SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, kWaitMs, &ignored) != 0;
}

bool postKey(HWND window, WPARAM key) {
  return postAndWait(window, WM_KEYDOWN, key, 0);
}

bool escapeAllMenus(DWORD thread) {
  // postKey returns once the key is handled, so the menus still visible then
  // are still open: no Escape is left over for the next menu.
  return waitUntil([&] {
    const std::vector<HWND> menus = visibleThreadWindows(thread, "#32768");
    if (!menus.empty())
      postKey(menus.front(), VK_ESCAPE);
    return visibleThreadWindows(thread, "#32768").empty();
  });
}

MenuDriver::MenuDriver(Steps steps)
    : thread_([this, steps, menuThread = GetCurrentThreadId()] { run(steps, menuThread); }) {}

MenuDriver::~MenuDriver() {
  if (thread_.joinable())
    thread_.join();
}

bool MenuDriver::menuShowed() {
  if (thread_.joinable())
    thread_.join();
  return menuShowed_;
}

void MenuDriver::run(const Steps& steps, DWORD menuThread) {
  HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, noteTakenMarker, nullptr, menuThread);
  HWND menu = waitForThreadWindow(menuThread, "#32768");
  if (menu && waitUntil([&] { return inMenuLoop(menuThread); })) {
    menuShowed_ = true;
    // Painted and settled, and the loop asks for messages: whatever its
    // showing started is done before the first key.
    RECT rect{};
    GetWindowRect(menu, &rect);
    captureSettledScreen(rect);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(menu, WM_NULL, 0, 0, SMTO_NORMAL, kWaitMs, &ignored);
    steps(menu, menuThread);
  }
  escapeAllMenus(menuThread);
  if (hook)
    UnhookWindowsHookEx(hook);
}
