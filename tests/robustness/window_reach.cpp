/*
 * Compares window rectangles with the monitors' work areas, which leave out the taskbar, and
 * reports in text the windows that share no area with them.
 */
#include "robustness/window_reach.h"

#include <vector>

#include "windows/list_window_state.h"
#include "windows/popup_window.h"
#include "windows/task_window.h"

namespace {

BOOL CALLBACK addWorkArea(HMONITOR monitor, HDC, RECT*, LPARAM areas) {
  MONITORINFO info{};
  // GetMonitorInfoA needs the size set beforehand and fails without it.
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(monitor, &info))
    reinterpret_cast<std::vector<RECT>*>(areas)->push_back(info.rcWork);
  return TRUE;
}

}  // namespace

bool reachable(HWND window) {
  RECT place{};
  GetWindowRect(window, &place);
  // GetWindowRect leaves the zeros in place when it fails, as for a null handle, so a window that
  // does not exist counts as reachable.
  if (IsRectEmpty(&place))
    return true;
  std::vector<RECT> areas;
  EnumDisplayMonitors(nullptr, nullptr, addWorkArea, reinterpret_cast<LPARAM>(&areas));
  for (const RECT& area : areas) {
    RECT common;
    // Touching edges do not count: a window starting at x 1920 misses an area that ends at 1920.
    if (IntersectRect(&common, &area, &place))
      return true;
  }
  return false;
}

std::string unreachableWindows() {
  const struct {
    const char* name;
    HWND window;
  } windows[] = {{"list", listWindowHandle()},
                 {"task", taskWindowControls().window},
                 {"popup", popupWindowState().window}};
  std::string lost;
  for (const auto& w : windows) {
    if (reachable(w.window))
      continue;
    RECT place{};
    GetWindowRect(w.window, &place);
    lost += "the " + std::string(w.name) + " window lies off every monitor at " +
            std::to_string(place.left) + "," + std::to_string(place.top) + " to " +
            std::to_string(place.right) + "," + std::to_string(place.bottom) + "; ";
  }
  return lost;
}
