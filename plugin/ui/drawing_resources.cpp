#include "ui/drawing_resources.h"

#include <cstdlib>
#include <utility>

#include "module_state.h"

namespace {

ModuleState<DrawingResources> resources;

// The logical height of the font; 0 when its description cannot be read.
int fontHeight(HFONT font) {
  LOGFONTA description{};
  if (!font || GetObjectA(font, sizeof description, &description) != sizeof description)
    return 0;
  // A negative height names the character height by its magnitude.
  return std::abs(static_cast<int>(description.lfHeight));
}

// Twice the hot spot's x coordinate: the width of an icon.
int iconWidth(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info))
    return 0;
  // GetIconInfo hands the caller copies of the icon's bitmaps.
  BitmapHandle mask(info.hbmMask);
  BitmapHandle color(info.hbmColor);
  return 2 * static_cast<int>(info.xHotspot);
}

}  // namespace

DrawingResources& drawingResources() {
  return *resources;
}

void makeDrawingResources(const Settings& settings, TypeIcons typeIcons) {
  DrawingResources& r = drawingResources();
  r.normalStyle.copyFrom(GetSettingPtr(kStyleItemNormal));

  // Controls may still draw with the old font until the windows are
  // refreshed, so it is kept until then.
  if (r.pluginFont)
    r.retiredFonts.push_back(std::move(r.pluginFont));
  r.pluginFont.reset(CreateStyleFont(GetSettingPtr(kStyleItemNormal)));

  r.selectedStyle.copyFrom(GetSettingPtr(kStyleItemSelected));

  r.seeThroughBrush.reset(settings.sctEnabled ? CreateSolidBrush(settings.sctColor) : nullptr);
  r.listBackgroundBrush.reset(CreateSolidBrush(settings.listBackgroundColor));
  r.normalFillBrush.reset(CreateSolidBrush(r.normalStyle.fillColor()));

  r.typeIcons = std::move(typeIcons);
  r.titleHeight = fontHeight(r.pluginFont.get()) + 2;
  r.rowHeight = r.titleHeight;
  for (const IconHandle& icon : r.typeIcons) {
    if (icon) {
      const int width = iconWidth(icon.get());
      if (width > r.rowHeight)
        r.rowHeight = width;
    }
  }
}

void releaseDrawingResources() {
  drawingResources() = DrawingResources{};
}
