/*
 * Creates a popup window whose procedure passes just its creation and destruction to
 * listWindowProc and the rest to DefWindowProcA.
 */
#include "support/list_window_stand_in.h"

#include "windows/list_window.h"

namespace {

constexpr char kStandInClass[] = "TickwardenTestListWindowStandIn";

LRESULT CALLBACK standInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE || message == WM_NCDESTROY)
    return listWindowProc(window, message, wParam, lParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

HWND createListWindowStandIn(int x, int y, int width, int height) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA standIn{};
  // The class stays registered for the life of the program, so only the first window registers it
  // and later calls find it here.
  if (!GetClassInfoA(instance, kStandInClass, &standIn)) {
    standIn.lpfnWndProc = standInProc;
    standIn.hInstance = instance;
    standIn.lpszClassName = kStandInClass;
    RegisterClassA(&standIn);
  }
  // Without WS_VISIBLE the window stays hidden until something shows it.
  return CreateWindowExA(WS_EX_TOOLWINDOW, kStandInClass, "", WS_POPUP, x, y, width, height,
                         nullptr, nullptr, instance, nullptr);
}
