#include "menu_driver.h"

#include "host_api.h"
#include "host_window.h"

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

constexpr const char* kRecorderClass = "HostMenusTestRecorder";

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

BroadcastRecorder::BroadcastRecorder() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kRecorderClass;
  RegisterClassA(&windowClass);
  window_ = CreateWindowExA(0, kRecorderClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                            GetModuleHandleA(nullptr), this);
  static const UINT messages[] = {kHostMsgBroadcast, 0};
  SendMessageA(GetBBWnd(), kHostMsgRegisterMessages, reinterpret_cast<WPARAM>(window_),
               reinterpret_cast<LPARAM>(messages));
}

BroadcastRecorder::~BroadcastRecorder() {
  DestroyWindow(window_);
}

LRESULT CALLBACK BroadcastRecorder::windowProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  if (message == WM_NCCREATE)
    SetWindowLongPtrA(
        window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
  auto* recorder = reinterpret_cast<BroadcastRecorder*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == kHostMsgBroadcast && recorder) {
    recorder->commands_.push_back(reinterpret_cast<const char*>(lParam));
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
