// The host's current style and the exported style functions.
#include "style/style.h"

#include <fstream>
#include <sstream>

#include "base/host_paths.h"
#include "host_api.h"
#include "style/style_file.h"

namespace {

HostStyle& currentStyle() {
  // Starts as the built-in style, so the items can be used before the first reloadHostStyle.
  static HostStyle style = defaultHostStyle();
  return style;
}

std::string& chosenStylePath() {
  static std::string path;
  return path;
}

// Null selects the normal item; any other pointer must be to a StyleItem, as GetSettingPtr
// returns.
const StyleItem& itemOrNormal(const void* item) {
  return item ? *static_cast<const StyleItem*>(item) : currentStyle().normal;
}

TRIVERTEX vertex(LONG x, LONG y, COLORREF color) {
  TRIVERTEX v{};
  v.x = x;
  v.y = y;
  // TRIVERTEX channels have 16 bits, so the 8-bit value goes into the high byte: 0x4A becomes
  // 0x4A00.
  v.Red = static_cast<COLOR16>(GetRValue(color) << 8);
  v.Green = static_cast<COLOR16>(GetGValue(color) << 8);
  v.Blue = static_cast<COLOR16>(GetBValue(color) << 8);
  return v;
}

void fillSolid(HDC dc, const RECT& rect, COLORREF color) {
  // ExtTextOut with ETO_OPAQUE fills with the background colour and makes no brush.
  const COLORREF previous = SetBkColor(dc, color);
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  // The caller's device context gets its background colour back.
  SetBkColor(dc, previous);
}

void fillGradient(HDC dc, const RECT& rect, const StyleItem& item) {
  if (item.gradient == GradientDirection::Solid) {
    fillSolid(dc, rect, item.color);
    return;
  }
  // For a rectangle, GradientFill needs just the upper-left and lower-right corners; the mode
  // decides whether the colours run from top to bottom or from left to right.
  TRIVERTEX corners[2] = {vertex(rect.left, rect.top, item.color),
                          vertex(rect.right, rect.bottom, item.colorTo)};
  GRADIENT_RECT span{0, 1};
  const ULONG mode =
      item.gradient == GradientDirection::Vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H;
  // When the gradient cannot be drawn, the start colour alone still covers the rectangle.
  if (!GradientFill(dc, corners, 2, &span, 1, mode))
    fillSolid(dc, rect, item.color);
}

void drawBorder(HDC dc, const RECT& rect, const StyleItem& item) {
  const LONG width = item.borderWidth;
  // The strips lie inside the rectangle and overlap at the corners. With a width of 2 on a 100x20
  // rectangle at the origin, the bottom strip covers y 18 to 20 and the right one x 98 to 100.
  const RECT edges[4] = {
      {rect.left, rect.top, rect.right, rect.top + width},
      {rect.left, rect.bottom - width, rect.right, rect.bottom},
      {rect.left, rect.top, rect.left + width, rect.bottom},
      {rect.right - width, rect.top, rect.right, rect.bottom},
  };
  for (const RECT& edge : edges)
    fillSolid(dc, edge, item.borderColor);
}

}  // namespace

HostStyle defaultHostStyle() {
  // Fields not set below keep the initial values of StyleItem, such as a border width of 1 and
  // Tahoma at height 12.
  HostStyle style;
  style.normal.gradient = GradientDirection::Vertical;
  style.normal.color = RGB(0x4A, 0x5A, 0x6E);
  style.normal.colorTo = RGB(0x2C, 0x36, 0x44);
  style.normal.textColor = RGB(0xEC, 0xF0, 0xF4);
  style.normal.borderColor = RGB(0x14, 0x1C, 0x26);

  style.selected.gradient = GradientDirection::Vertical;
  style.selected.color = RGB(0xFF, 0xB0, 0x4A);
  style.selected.colorTo = RGB(0xE0, 0x7A, 0x10);
  style.selected.textColor = RGB(0x20, 0x18, 0x10);
  style.selected.borderColor = RGB(0x8A, 0x4A, 0x00);
  return style;
}

std::string styleFilePath() {
  const std::string& chosen = chosenStylePath();
  return chosen.empty() ? executableDirectory() + "style.rc" : chosen;
}

void setStyleFilePath(const std::string& path) {
  chosenStylePath() = path;
}

std::vector<std::string> reloadHostStyle() {
  // Starting from the built-in style rather than the current one makes a key deleted from the file
  // fall back to its default.
  HostStyle style = defaultHostStyle();
  std::vector<std::string> problems;
  std::ifstream file(styleFilePath(), std::ios::binary);
  if (file) {
    std::ostringstream text;
    text << file.rdbuf();
    problems = applyStyleText(text.str(), style);
  }
  // Plug-ins keep the item pointers: the items are updated in place.
  currentStyle() = style;
  return problems;
}

extern "C" {

void* GetSettingPtr(int index) {
  // Only 1 and 5 are defined; any other index gets the normal item rather than null.
  return index == 5 ? &currentStyle().selected : &currentStyle().normal;
}

// The caller owns the returned font and frees it with DeleteObject. A font made earlier does not
// follow a later reload of the style.
HFONT CreateStyleFont(void* styleItem) {
  const StyleItem& item = itemOrNormal(styleItem);
  LOGFONTA font{};
  // A positive height is matched against the cell height of a font, a negative one against its
  // character height.
  font.lfHeight = item.fontHeight;
  font.lfWeight = item.fontWeight;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  // Unsmoothed glyphs: text pixels are exactly the item's text colour on any fill.
  font.lfQuality = NONANTIALIASED_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // Cuts a longer name to LF_FACESIZE - 1 characters and always ends it with a null.
  lstrcpynA(font.lfFaceName, item.fontFace, LF_FACESIZE);
  return CreateFontIndirectA(&font);
}

void MakeStyleGradient(HDC dc, RECT* rect, void* styleItem, bool withBorder) {
  // An empty or inverted rectangle draws nothing.
  if (!dc || !rect || rect->right <= rect->left || rect->bottom <= rect->top)
    return;
  const StyleItem& item = itemOrNormal(styleItem);
  fillGradient(dc, *rect, item);
  // Drawn after the fill, which covers the whole rectangle and would hide the border.
  if (withBorder && item.borderWidth > 0)
    drawBorder(dc, *rect, item);
}
}
