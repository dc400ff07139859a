// What the three windows draw with: copies of the host's two style items, the
// plug-in font, the brushes, the type icons and the heights derived from
// them. Configure makes them anew, handing over the icons that the settings
// name; stopping the plug-in releases them.
#pragma once

#include <windows.h>

#include <array>
#include <cstring>
#include <vector>

#include "handles.h"
#include "host_api.h"
#include "model/task.h"
#include "settings_values.h"

// A private copy of one of the host's style items.
struct StyleCopy {
  std::array<unsigned char, kStyleItemSize> bytes{};

  void copyFrom(const void* item) {
    if (item)
      std::memcpy(bytes.data(), item, bytes.size());
  }
  void* item() { return bytes.data(); }
  COLORREF fillColor() const { return colorAt(kStyleFillColorOffset); }
  COLORREF textColor() const { return colorAt(kStyleTextColorOffset); }

 private:
  COLORREF colorAt(size_t offset) const {
    COLORREF color;
    std::memcpy(&color, bytes.data() + offset, sizeof color);
    return color;
  }
};

// One icon per task type, in the order of kTaskTypes; none where a type has none.
using TypeIcons = std::array<IconHandle, kTaskTypeCount>;

struct DrawingResources {
  StyleCopy normalStyle;
  StyleCopy selectedStyle;
  FontHandle pluginFont;
  // Fonts that configure replaced while controls may still draw with them:
  // kept until every control has been handed the new one.
  std::vector<FontHandle> retiredFonts;
  BrushHandle seeThroughBrush;
  BrushHandle listBackgroundBrush;
  BrushHandle normalFillBrush;
  TypeIcons typeIcons;
  int titleHeight = 2;
  int rowHeight = 2;
};

DrawingResources& drawingResources();

// Copies the host's styles, makes the font and the brushes for the settings,
// takes the type icons (releasing the old ones), and derives the title height
// from the font and the row height from it and the icons. The old font is
// retired, not released.
void makeDrawingResources(const Settings& settings, TypeIcons typeIcons);
// Releases every font, brush and icon and puts the heights back to their start.
void releaseDrawingResources();
