#include <string>

#include "model/row_format.h"
#include "plugin_state.h"
#include "ui/styled_drawing.h"
#include "windows/list_window.h"

namespace {

constexpr char kNoTasksText[] = "<no tasks>";

// The type icon of a task, or none for a type without one (unknown types
// included: they get neither icon nor indent).
HICON iconOf(const Task& task) {
  if (!isKnownTaskType(task.type()))
    return nullptr;
  return pluginState().typeIcons[static_cast<size_t>(task.type())].get();
}

void drawRow(HDC dc, int index, int row) {
  PluginState& s = pluginState();
  const Task& task = s.tasks.at(index);
  const bool selected = index == s.selectedIndex;
  const int rh = s.rowHeight;
  RECT rect{1, row * rh + 1, s.innerWidth - 1, (row + 1) * rh + 1};
  if (!s.settings.sctEnabled || selected)
    MakeStyleGradient(dc, &rect, selected ? s.selectedStyle.item() : s.normalStyle.item(), true);

  HICON icon = iconOf(task);
  if (icon) {
    const UINT greyed = task.active() ? 0 : DSS_DISABLED;
    DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, rect.left, rect.top, 0, 0,
               DST_ICON | greyed);
    rect.left += rh + rh / 6;
  }
  SetTextColor(dc, selected ? s.selectedStyle.textColor() : s.normalStyle.textColor());
  const std::string text = formatRow(s.settings.format, task);
  // No prefix processing: an "&" in a task's text is shown, not turned into
  // an underline of the next character.
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void drawNoTasks(HDC dc) {
  PluginState& s = pluginState();
  SetTextColor(dc, s.normalStyle.textColor());
  RECT band{0, 0, s.innerWidth, s.rowHeight};
  if (s.settings.sctEnabled)
    FillRect(dc, &band, s.listBackgroundBrush.get());
  DrawTextA(dc, kNoTasksText, static_cast<int>(sizeof kNoTasksText - 1), &band, DT_CENTER);
}

// The list area's picture, drawn in its own image so that it is clipped to
// the area, then copied in at the margins.
void drawListArea(HDC paintDc, HDC imageDc) {
  PluginState& s = pluginState();
  if (s.innerWidth <= 0 || s.innerHeight <= 0)
    return;  // the margins leave no list area: the background alone
  MemoryDcHandle rowDc(CreateCompatibleDC(paintDc));
  BitmapHandle rowBitmap(CreateCompatibleBitmap(paintDc, s.innerWidth, s.innerHeight));
  ScopedSelect rowSelect(rowDc.get(), rowBitmap.get());
  RECT area{0, 0, s.innerWidth, s.innerHeight};
  FillRect(rowDc.get(), &area,
           s.settings.sctEnabled ? s.seeThroughBrush.get() : s.listBackgroundBrush.get());
  ScopedSelect fontSelect(rowDc.get(), s.pluginFont.get());
  SetBkMode(rowDc.get(), TRANSPARENT);

  // Rows wholly below the list area cannot be seen: stop at the first one.
  const int first = s.scrollOffset > 0 ? s.scrollOffset : 0;
  for (int i = first; i < s.tasks.count(); ++i) {
    const int row = i - s.scrollOffset;
    if (row * s.rowHeight + 1 >= s.innerHeight)
      break;
    drawRow(rowDc.get(), i, row);
  }
  if (s.tasks.count() == 0)
    drawNoTasks(rowDc.get());

  BitBlt(imageDc, s.settings.margin.left, s.settings.margin.top, s.innerWidth, s.innerHeight,
         rowDc.get(), 0, 0, SRCCOPY);
}

// The whole window's picture: the background, then the list area.
void drawListImage(HDC imageDc, HDC paintDc) {
  PluginState& s = pluginState();
  RECT whole{0, 0, s.settings.width, s.settings.height};
  if (s.settings.sctEnabled)
    FillRect(imageDc, &whole, s.seeThroughBrush.get());
  else
    MakeStyleGradient(imageDc, &whole, s.normalStyle.item(), true);
  drawListArea(paintDc, imageDc);
}

}  // namespace

void paintListWindow(HWND window) {
  PluginState& s = pluginState();
  paintFromImage(window, s.listImage, s.settings.width, s.settings.height, drawListImage);
}

void refreshList() {
  PluginState& s = pluginState();
  dropImage(s.listImage, s.listWindow);
}
