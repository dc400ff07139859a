#include "windows/list_placement.h"

#include "plugin_state.h"
#include "windows/list_window.h"
#include "windows/popup_window.h"
#include "windows/reachable_position.h"
#include "windows/task_window.h"

void updateInnerSize() {
  PluginState& s = pluginState();
  const Margins& m = s.settings.margin;
  s.innerWidth = s.settings.width - m.left - m.right;
  s.innerHeight = s.settings.height - m.top - m.bottom;
}

void takeWindowPosition(const WINDOWPOS& position) {
  PluginState& s = pluginState();
  // In the slit the position belongs to the slit.
  if (!s.slitWindow) {
    s.settings.x = position.x;
    s.settings.y = position.y;
  }
  if (position.flags & SWP_NOSIZE)
    return;
  s.settings.width = position.cx;
  s.settings.height = position.cy;
  updateInnerSize();
  refreshList();
}

namespace {

void applyTransparency(HWND window) {
  const PluginState& s = pluginState();
  if (!s.setLayeredWindowAttributes)
    return;
  const BYTE alpha =
      s.settings.alphaEnabled ? static_cast<BYTE>(s.settings.alphaValue & 0xFF) : BYTE{255};
  s.setLayeredWindowAttributes(window, 0, alpha, LWA_ALPHA);
  // Each call replaces the window's attributes, so the colour key call
  // repeats the alpha: translucency and see-through colour work together.
  if (s.settings.sctEnabled)
    s.setLayeredWindowAttributes(window, s.settings.sctColor, alpha, LWA_COLORKEY | LWA_ALPHA);
}

}  // namespace

// A stored place that no monitor shows any more (one was removed, or the
// resolution changed) is brought onto the nearest monitor; a window that is
// even partly on screen stands exactly where the settings put it. Like every
// move made here, the corrected place reaches the in-memory x and y through
// WM_WINDOWPOSCHANGED, so "settings.write" stores where the window really
// stands; until then the settings file keeps the stored place, and the next
// reconfigure reads it back and corrects it again.
void applyPlacement(HWND window) {
  PluginState& s = pluginState();
  const Settings& settings = s.settings;
  HWND insertAfter = settings.alwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST;
  // The slit keeps the window's position and z-order; only the size applies.
  const UINT flags = s.slitWindow ? SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOSENDCHANGING
                                  : SWP_NOACTIVATE;
  POINT place{settings.x, settings.y};
  if (!s.slitWindow)
    place = reachablePosition(settings.x, settings.y, settings.width, settings.height);
  SetWindowPos(window, insertAfter, place.x, place.y, settings.width, settings.height, flags);
  // An unchanged size reports no size change, yet the margins may be new.
  updateInnerSize();
  applyTransparency(window);

  placeTaskWindow(insertAfter);
  placePopupWindow();
  refreshAllWindows();
  if (s.slitWindow)
    SendMessageA(s.slitWindow, kSlitMsgUpdate, 0, reinterpret_cast<LPARAM>(window));
}

void refreshAllWindows() {
  refreshList();
  refreshTaskWindow();
  refreshPopupWindow();
  // Every control holds the new font now.
  pluginState().retiredFonts.clear();
}
