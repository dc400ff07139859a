#include "windows/window_placement.h"

#include "host_api.h"
#include "plugin_environment.h"
#include "storage/settings.h"
#include "ui/drawing_resources.h"
#include "windows/list_paint.h"
#include "windows/list_window_state.h"
#include "windows/popup_window.h"
#include "windows/reachable_position.h"
#include "windows/task_window.h"
#include "windows/window_places.h"

void updateInnerSize() {
  ListWindowState* list = findListWindowState();
  if (!list)
    return;
  const Margins& m = currentSettings().margin;
  const SIZE size = listWindowSize();
  list->innerWidth = size.cx - m.left - m.right;
  list->innerHeight = size.cy - m.top - m.bottom;
}

void takeWindowPosition(const WINDOWPOS& position) {
  // In the slit the position belongs to the slit.
  if (!environment().slitWindow)
    noteListWindowMoved(position.x, position.y);
  if (position.flags & SWP_NOSIZE)
    return;
  noteListWindowSized(position.cx, position.cy);
  updateInnerSize();
  refreshList();
}

namespace {

void applyTransparency(HWND window) {
  const ListWindowState* list = findListWindowState();
  const SetLayeredWindowAttributesFn setAttributes =
      list ? list->setLayeredWindowAttributes : nullptr;
  if (!setAttributes)
    return;
  const Settings& settings = currentSettings();
  const BYTE alpha =
      settings.alphaEnabled ? static_cast<BYTE>(settings.alphaValue & 0xFF) : BYTE{255};
  setAttributes(window, 0, alpha, LWA_ALPHA);
  // Each call replaces the window's attributes, so the colour key call
  // repeats the alpha: translucency and see-through colour work together.
  if (settings.sctEnabled)
    setAttributes(window, settings.sctColor, alpha, LWA_COLORKEY | LWA_ALPHA);
}

}  // namespace

// A stored place that no monitor shows any more (one was removed, or the
// resolution changed) is brought onto the nearest monitor; a window that is
// even partly on screen stands exactly where the settings put it. Like every
// move made here, the corrected place reaches window_places through
// WM_WINDOWPOSCHANGED, so "settings.write" stores where the window really
// stands; until then the settings file keeps the stored place, and the next
// reconfigure reads it back and corrects it again.
void applyPlacement(HWND listWindow) {
  const Settings& settings = currentSettings();
  const HWND slit = environment().slitWindow;
  HWND insertAfter = settings.alwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST;
  // The slit keeps the window's position and z-order; only the size applies.
  const UINT flags =
      slit ? SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOSENDCHANGING : SWP_NOACTIVATE;
  const SIZE size = listWindowSize();
  POINT place = listWindowPlace();
  if (!slit)
    place = reachablePosition(place.x, place.y, size.cx, size.cy);
  SetWindowPos(listWindow, insertAfter, place.x, place.y, size.cx, size.cy, flags);
  // An unchanged size reports no size change, yet the margins may be new.
  updateInnerSize();
  applyTransparency(listWindow);

  placeTaskWindow(insertAfter);
  placePopupWindow();
  refreshAllWindows();
  if (slit)
    SendMessageA(slit, kSlitMsgUpdate, 0, reinterpret_cast<LPARAM>(listWindow));
}

void refreshAllWindows() {
  refreshList();
  refreshTaskWindow();
  refreshPopupWindow();
  // Every control holds the new font now.
  drawingResources().retiredFonts.clear();
}
