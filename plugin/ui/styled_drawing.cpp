#include "ui/styled_drawing.h"

#include <string>

#include "ui/control_text.h"
#include "ui/drawing_resources.h"

void paintFromImage(HWND window, BitmapHandle& image, int width, int height, ImageDrawer draw) {
  const ScopedPaint paint(window);
  if (width <= 0 || height <= 0)
    return;
  // Declared in this order, the image is deselected before it or its DC is
  // deleted: a half-drawn image is released too, so that later paints
  // rebuild it rather than copy it as if whole.
  MemoryDcHandle imageDc(CreateCompatibleDC(paint.dc()));
  BitmapHandle unfinished;
  const bool build = !image;
  if (build)
    image.reset(CreateCompatibleBitmap(paint.dc(), width, height));
  ScopedSelect imageSelect(imageDc.get(), image.get());
  if (build) {
    try {
      draw(imageDc.get(), paint.dc());
    } catch (...) {
      unfinished.reset(image.release());
      throw;
    }
  }
  const RECT& r = paint.area();
  BitBlt(paint.dc(), r.left, r.top, r.right - r.left, r.bottom - r.top, imageDc.get(), r.left,
         r.top, SRCCOPY);
}

void dropImage(BitmapHandle& image, HWND window) {
  image.reset();
  if (window)
    InvalidateRect(window, nullptr, FALSE);
}

void drawStyledButton(const DRAWITEMSTRUCT& item) {
  DrawingResources& s = drawingResources();
  StyleCopy& style = (item.itemState & ODS_SELECTED) ? s.selectedStyle : s.normalStyle;
  RECT rect = item.rcItem;
  MakeStyleGradient(item.hDC, &rect, style.item(), true);
  // The item's DC is the system's: put its font back so that it never holds ours.
  ScopedSelect font(item.hDC, s.pluginFont.get());
  SetTextColor(item.hDC, style.textColor());
  SetBkMode(item.hDC, TRANSPARENT);
  const std::string caption = controlText(item.hwndItem);
  // A caption wider than the button (a long repeat rule) ends in an ellipsis.
  DrawTextA(item.hDC, caption.c_str(), -1, &rect,
            DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS);
}

LRESULT styledControlColors(HDC dc) {
  const DrawingResources& s = drawingResources();
  SetTextColor(dc, s.normalStyle.textColor());
  SetBkMode(dc, TRANSPARENT);
  return reinterpret_cast<LRESULT>(s.normalFillBrush.get());
}

void dragByTitleBand(HWND window, LPARAM lParam) {
  // The high word read as unsigned 16 bits, as the platform hands it over.
  const int y = HIWORD(lParam);
  if (y < drawingResources().titleHeight)
    PostMessageA(window, WM_SYSCOMMAND, kMoveByMouse, 0);
}

void givePluginFont(HWND control, LPARAM redraw) {
  if (!control || !IsWindow(control))
    return;
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(drawingResources().pluginFont.get()),
               redraw);
}
