#include "plugin_state.h"

PluginState& pluginState() {
  static PluginState state;
  return state;
}

void resetPluginState() {
  pluginState() = PluginState{};
}

bool hasSelectedTask() {
  const PluginState& s = pluginState();
  return s.selectedIndex >= 0 && s.selectedIndex < s.tasks.count();
}

namespace {

void dropImage(BitmapHandle& image, HWND window) {
  image.reset();
  if (window)
    InvalidateRect(window, nullptr, FALSE);
}

}  // namespace

void refreshList() {
  PluginState& s = pluginState();
  dropImage(s.listImage, s.listWindow);
}

void refreshAllWindows() {
  PluginState& s = pluginState();
  refreshList();
  dropImage(s.taskWindowImage, s.taskWindow);
  dropImage(s.popupImage, s.popupWindow);
}
