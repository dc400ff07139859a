/*
 * Fills the shared drawing resources from the host's styles and the current settings, and builds
 * plain style items for tests that need known colours.
 */
#include "support/plugin_resources.h"

#include <cstring>

#include "host_api.h"
#include "storage/settings.h"
#include "ui/drawing_resources.h"

void makeResources(int rowHeight, int titleHeight) {
  DrawingResources& s = drawingResources();
  const Settings& settings = currentSettings();
  s.normalStyle.copyFrom(GetSettingPtr(kStyleItemNormal));
  s.selectedStyle.copyFrom(GetSettingPtr(kStyleItemSelected));
  s.pluginFont.reset(CreateStyleFont(GetSettingPtr(kStyleItemNormal)));
  // Without the see-through setting there is no brush at all, so drawing code meets null here.
  s.seeThroughBrush.reset(settings.sctEnabled ? CreateSolidBrush(settings.sctColor) : nullptr);
  s.listBackgroundBrush.reset(CreateSolidBrush(settings.listBackgroundColor));
  // Takes its colour from normalStyle, which must have been copied by then.
  s.normalFillBrush.reset(CreateSolidBrush(s.normalStyle.fillColor()));
  s.rowHeight = rowHeight;
  s.titleHeight = titleHeight;
}

void setSolidStyle(StyleCopy& style, COLORREF fill, COLORREF text) {
  // A zeroed item is a solid fill without border in the host's layout.
  style.bytes.fill(0);
  // Copied bytewise, since the item is a raw byte array; the zeroing has to come first or it would
  // wipe the colours.
  std::memcpy(style.bytes.data() + kStyleFillColorOffset, &fill, sizeof fill);
  std::memcpy(style.bytes.data() + kStyleTextColorOffset, &text, sizeof text);
}
