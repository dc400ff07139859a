/*
 * Walks up the z-order from one window, seeking another.
 */
#include "support/window_order.h"

bool standsInFrontOf(HWND front, HWND behind) {
  for (HWND w = GetWindow(behind, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
    if (w == front)
      return true;
  return false;
}
