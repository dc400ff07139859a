/*
 * Implements a hidden window that logs the host's broadcast and reconfigure messages for a test.
 * The constructor hands its own pointer to the window, proc gets it back for each message, and
 * logged entries then go to the optional onReceive callback.
 */
#include "recorder_window.h"

#include "host_api.h"
#include "host_window.h"

namespace {
constexpr const char* kRecorderClass = "HostAppTestRecorder";
}

RecorderWindow::RecorderWindow() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kRecorderClass;
  // Fails for the second window because the class already exists; the result is ignored, as that
  // class serves all recorders.
  RegisterClassA(&windowClass);
  window_ = CreateWindowExA(0, kRecorderClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            GetModuleHandleA(nullptr), this);
}

RecorderWindow::~RecorderWindow() {
  if (IsWindow(window_))
    DestroyWindow(window_);
}

void RecorderWindow::registerFor(std::vector<UINT> messages) {
  // The 0 ends the list. SendMessageA returns after the host has handled it, so the local vector
  // lives long enough.
  messages.push_back(0);
  SendMessageA(GetBBWnd(), kHostMsgRegisterMessages, reinterpret_cast<WPARAM>(window_),
               reinterpret_cast<LPARAM>(messages.data()));
}

LRESULT CALLBACK RecorderWindow::proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<RecorderWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self && (message == kHostMsgBroadcast || message == kHostMsgReconfigure)) {
    Received entry{message, message == kHostMsgBroadcast && lParam
                                ? std::string(reinterpret_cast<const char*>(lParam))
                                : std::string()};
    // Logged before the callback, which may destroy the window.
    self->received_.push_back(entry);
    if (self->onReceive)
      self->onReceive(entry);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
