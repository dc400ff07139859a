#include "windows/reachable_position.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

LONG clampToLong(int64_t value) {
  return static_cast<LONG>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// The window's rectangle, at least one pixel in size; stored values may be
// anything, so the far edges are computed without overflow.
RECT windowRect(int x, int y, int width, int height) {
  const int64_t right = static_cast<int64_t>(x) + std::max(width, 1);
  const int64_t bottom = static_cast<int64_t>(y) + std::max(height, 1);
  return RECT{x, y, clampToLong(right), clampToLong(bottom)};
}

struct VisibilityProbe {
  RECT window;
  bool visible;
};

BOOL CALLBACK probeMonitor(HMONITOR monitor, HDC, RECT*, LPARAM data) {
  VisibilityProbe& probe = *reinterpret_cast<VisibilityProbe*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  RECT overlap;
  if (GetMonitorInfoA(monitor, &info) && IntersectRect(&overlap, &probe.window, &info.rcWork))
    probe.visible = true;
  return probe.visible ? FALSE : TRUE;  // stop at the first monitor that shows it
}

// The start along one axis that brings a window of the given size into the
// span low..high: the nearest one that shows it whole, or low when it is larger.
LONG placeAlong(LONG start, int size, LONG low, LONG high) {
  const int64_t last = static_cast<int64_t>(high) - std::max(size, 1);
  if (last < low)
    return low;
  return clampToLong(std::clamp<int64_t>(start, low, last));
}

}  // namespace

POINT reachablePosition(int x, int y, int width, int height) {
  VisibilityProbe probe{windowRect(x, y, width, height), false};
  EnumDisplayMonitors(nullptr, nullptr, probeMonitor, reinterpret_cast<LPARAM>(&probe));
  if (probe.visible)
    return POINT{x, y};
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoA(MonitorFromRect(&probe.window, MONITOR_DEFAULTTONEAREST), &info))
    return POINT{x, y};
  const RECT& work = info.rcWork;
  return POINT{placeAlong(x, width, work.left, work.right),
               placeAlong(y, height, work.top, work.bottom)};
}

void placeReachably(HWND window, HWND insertAfter, int x, int y, UINT flags) {
  if (!window)
    return;
  RECT now{};
  GetWindowRect(window, &now);
  const POINT place = reachablePosition(x, y, now.right - now.left, now.bottom - now.top);
  SetWindowPos(window, insertAfter, place.x, place.y, 0, 0,
               flags | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
}

void placeAndHide(HWND window, HWND insertAfter, int x, int y, UINT flags) {
  if (!window)
    return;
  placeReachably(window, insertAfter, x, y, flags);
  ShowWindow(window, SW_HIDE);
}
