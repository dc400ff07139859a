/*
 * Runs a topmost tool window that holds other windows as children, stacked in a column at the
 * right edge of the screen. slitProc receives the requests to dock, release or lay out again; a
 * completed docking or release ends in layOut, which sizes, shows and hides the slit. All of it
 * shares one SlitState, so createSlitWindow has to run before anything is docked, and
 * destroySlitWindow gives the docked windows back.
 */
#include "slit/slit.h"

#include <algorithm>

#include "host_api.h"

namespace {

struct DockedWindow {
  HWND window;
  // GWL_STYLE as it was before docking; release writes it back.
  LONG_PTR originalStyle;
};

struct SlitState {
  HWND window = nullptr;
  std::vector<DockedWindow> docked;
};

SlitState& slit() {
  static SlitState state;
  return state;
}

SIZE outerSize(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// Stacks the windows top to bottom, each at its own size, and fits the slit
// around them at the right edge of the screen.
void layOut() {
  auto& docked = slit().docked;
  // A window destroyed without a remove message is dropped here, at the next layout, and leaves no
  // gap in the stack.
  docked.erase(std::remove_if(docked.begin(), docked.end(),
                              [](const DockedWindow& d) { return !IsWindow(d.window); }),
               docked.end());
  if (docked.empty()) {
    ShowWindow(slit().window, SW_HIDE);
    return;
  }
  int width = 0;
  // Windows of 60x40 and 80x20 with a padding of 2 get their tops at 2 and 44; y ends at 66 and
  // width at 80 + 4, so the slit is 84x66.
  int y = kSlitPadding;
  for (const DockedWindow& d : docked) {
    const SIZE size = outerSize(d.window);
    SetWindowPos(d.window, nullptr, kSlitPadding, y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    y += size.cy + kSlitPadding;
    width = std::max<int>(width, size.cx);
  }
  width += 2 * kSlitPadding;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // A stack taller than the screen starts at the top edge instead of above it.
  SetWindowPos(slit().window, HWND_TOPMOST, screenWidth - width,
               std::max(0, (screenHeight - y) / 2), width, y, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(slit().window, nullptr, TRUE);
}

void release(const DockedWindow& d) {
  if (!IsWindow(d.window))
    return;
  RECT rect;
  // Read while the window is still docked: these are screen coordinates, which SetWindowPos
  // expects once the window is top-level again, so it stays where it was seen.
  GetWindowRect(d.window, &rect);
  SetParent(d.window, nullptr);
  SetWindowLongPtrA(d.window, GWL_STYLE, d.originalStyle);
  SetWindowPos(d.window, nullptr, rect.left, rect.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// 11001: the window becomes a child of the slit.
void onAdd(HWND window) {
  if (!IsWindow(window) || window == slit().window)
    return;
  auto& docked = slit().docked;
  const bool known = std::any_of(docked.begin(), docked.end(),
                                 [window](const DockedWindow& d) { return d.window == window; });
  // A window added twice keeps its first record; a second one would store the child style as the
  // original.
  if (!known) {
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    // Windows wants WS_CHILD in place of WS_POPUP before SetParent gives the window a parent;
    // release works in the reverse order.
    SetWindowLongPtrA(window, GWL_STYLE, (style & ~WS_POPUP) | WS_CHILD);
    SetParent(window, slit().window);
    docked.push_back({window, style});
  }
  layOut();
}

// 11002: the window goes back to the desktop where it stood.
void onRemove(HWND window) {
  auto& docked = slit().docked;
  const auto found = std::find_if(docked.begin(), docked.end(),
                                  [window](const DockedWindow& d) { return d.window == window; });
  if (found == docked.end())
    return;
  // Copied because erase invalidates the iterator. The entry leaves the list before layOut, which
  // would otherwise place the window again.
  const DockedWindow leaving = *found;
  docked.erase(found);
  release(leaving);
  layOut();
}

void onPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  MakeStyleGradient(dc, &client, GetSettingPtr(1), true);
  EndPaint(window, &paint);
}

LRESULT CALLBACK slitProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kSlitMsgAdd:
      onAdd(reinterpret_cast<HWND>(lParam));
      return 0;
    case kSlitMsgRemove:
      onRemove(reinterpret_cast<HWND>(lParam));
      return 0;
    case kSlitMsgUpdate:
      layOut();
      return 0;
    case WM_PAINT:
      onPaint(window);
      return 0;
    case WM_ERASEBKGND:
      // Tells Windows that the background is done, so no separate erase comes before onPaint.
      return 1;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

HWND createSlitWindow(HINSTANCE instance) {
  if (slit().window)
    return slit().window;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = slitProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kSlitWindowClass;
  // The class outlives the window, so creating the slit again after destroySlitWindow finds it
  // registered already.
  if (!RegisterClassA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    return nullptr;
  slit().window =
      CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kSlitWindowClass, "",
                      WS_POPUP | WS_CLIPCHILDREN, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr);
  return slit().window;
}

void destroySlitWindow() {
  // Emptied before the releases, so a message handled meanwhile finds nothing docked. The releases
  // come before DestroyWindow, which would destroy remaining children with the slit.
  auto docked = std::move(slit().docked);
  slit().docked.clear();
  for (const DockedWindow& d : docked)
    release(d);
  HWND window = slit().window;
  slit().window = nullptr;
  if (window && IsWindow(window))
    DestroyWindow(window);
}

HWND slitWindow() {
  return slit().window;
}

std::vector<HWND> slitContents() {
  std::vector<HWND> windows;
  for (const DockedWindow& d : slit().docked)
    if (IsWindow(d.window))
      windows.push_back(d.window);
  return windows;
}
