// The host's style items: what GetSettingPtr hands to plug-ins, and what the
// style file fills in.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "host_api.h"

enum class GradientDirection : int32_t { Solid = 0, Vertical = 1, Horizontal = 2 };

// Plug-ins read the colours at fixed offsets; the rest of the layout is ours.
struct StyleItem {
  GradientDirection gradient = GradientDirection::Vertical;  // 0
  int32_t borderWidth = 1;                                   // 4
  COLORREF borderColor = 0;                                  // 8
  int32_t fontHeight = 12;                                   // 12: positive pixel height
  COLORREF color = 0;                                        // 16: fill (gradient start)
  COLORREF colorTo = 0;                                      // 20: gradient end
  COLORREF textColor = 0;                                    // 24
  int32_t fontWeight = FW_NORMAL;                            // 28
  char fontFace[LF_FACESIZE] = "Tahoma";                     // 32
  uint8_t reserved[kStyleItemSize + 20 - 32 - LF_FACESIZE] = {};
};
static_assert(offsetof(StyleItem, color) == kStyleFillColorOffset, "fill colour offset");
static_assert(offsetof(StyleItem, textColor) == kStyleTextColorOffset, "text colour offset");
static_assert(sizeof(StyleItem) >= kStyleItemSize, "style item size");

struct HostStyle {
  StyleItem normal;
  StyleItem selected;
};
