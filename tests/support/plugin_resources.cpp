#include "support/plugin_resources.h"

#include <cstring>

#include "host_api.h"
#include "plugin_state.h"

void makeResources(int rowHeight, int titleHeight) {
  PluginState& s = pluginState();
  s.normalStyle.copyFrom(GetSettingPtr(kStyleItemNormal));
  s.selectedStyle.copyFrom(GetSettingPtr(kStyleItemSelected));
  s.pluginFont.reset(CreateStyleFont(GetSettingPtr(kStyleItemNormal)));
  s.seeThroughBrush.reset(s.settings.sctEnabled ? CreateSolidBrush(s.settings.sctColor) : nullptr);
  s.listBackgroundBrush.reset(CreateSolidBrush(s.settings.listBackgroundColor));
  s.normalFillBrush.reset(CreateSolidBrush(s.normalStyle.fillColor()));
  s.rowHeight = rowHeight;
  s.titleHeight = titleHeight;
}

void setSolidStyle(StyleCopy& style, COLORREF fill, COLORREF text) {
  // A zeroed item is a solid fill without border in the host's layout.
  style.bytes.fill(0);
  std::memcpy(style.bytes.data() + kStyleFillColorOffset, &fill, sizeof fill);
  std::memcpy(style.bytes.data() + kStyleTextColorOffset, &text, sizeof text);
}
