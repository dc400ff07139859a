#include "plugin_state.h"
#include "windows/list_window.h"

int hitTest(int x, int y) {
  const PluginState& s = pluginState();
  const Settings& settings = s.settings;
  const Margins& m = settings.margin;
  if (x <= m.left || y <= m.top || x >= settings.width - m.right || y >= settings.height - m.bottom)
    return -1;
  const int rowHeight = s.rowHeight;
  if (rowHeight <= 0)
    return -1;
  // Bands are open intervals: a point on the line between two rows hits none.
  const int offsetInList = y - m.top;
  if (offsetInList % rowHeight == 0)
    return -1;
  const int index = s.scrollOffset + offsetInList / rowHeight;
  return index >= 0 && index < s.tasks.count() ? index : -1;
}
