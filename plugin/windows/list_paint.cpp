#include "windows/list_paint.h"

#include <string>

#include "book/task_book.h"
#include "clock.h"
#include "model/display_text.h"
#include "model/row_format.h"
#include "storage/settings.h"
#include "ui/drawing_resources.h"
#include "ui/styled_drawing.h"
#include "windows/list_window_state.h"
#include "windows/window_places.h"

namespace {

constexpr char kNoTasksText[] = "<no tasks>";

// The type icon of a task, or none for a type without one (unknown types
// included: they get neither icon nor indent).
HICON iconOf(const Task& task) {
  if (!isKnownTaskType(task.type()))
    return nullptr;
  return drawingResources().typeIcons[static_cast<size_t>(task.type())].get();
}

void drawRow(HDC dc, int index, int row, const LocalNow& now) {
  const TaskBook& book = taskBook();
  DrawingResources& r = drawingResources();
  const Settings& settings = currentSettings();
  const Task& task = book.tasks().at(index);
  const bool selected = index == book.selectedIndex();
  const int rh = r.rowHeight;
  RECT rect{1, row * rh + 1, listWindowState().innerWidth - 1, (row + 1) * rh + 1};
  if (!settings.sctEnabled || selected)
    MakeStyleGradient(dc, &rect, selected ? r.selectedStyle.item() : r.normalStyle.item(), true);

  HICON icon = iconOf(task);
  if (icon) {
    const UINT greyed = task.active() ? 0 : DSS_DISABLED;
    DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, rect.left, rect.top, 0, 0,
               DST_ICON | greyed);
    rect.left += rh + rh / 6;
  }
  SetTextColor(dc, selected ? r.selectedStyle.textColor() : r.normalStyle.textColor());
  const std::string rowText = formatRow(settings.format, task, now);
  // A row longer than any window can show is cut before it is drawn (drawing
  // costs by the length), and then ends in "..." where the row ends.
  const std::string text = displayText(rowText, kListRowTextLimit);
  const UINT cutMark = rowText.size() > kListRowTextLimit ? DT_END_ELLIPSIS : 0;
  // No prefix processing: an "&" in a task's text is shown, not turned into
  // an underline of the next character.
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | cutMark);
}

void drawNoTasks(HDC dc) {
  const DrawingResources& r = drawingResources();
  SetTextColor(dc, r.normalStyle.textColor());
  RECT band{0, 0, listWindowState().innerWidth, r.rowHeight};
  if (currentSettings().sctEnabled)
    FillRect(dc, &band, r.listBackgroundBrush.get());
  DrawTextA(dc, kNoTasksText, static_cast<int>(sizeof kNoTasksText - 1), &band, DT_CENTER);
}

// The list area's picture, drawn in its own image so that it is clipped to
// the area, then copied in at the margins.
void drawListArea(HDC paintDc, HDC imageDc) {
  const ListWindowState& list = listWindowState();
  const DrawingResources& r = drawingResources();
  const Settings& settings = currentSettings();
  const TaskBook& book = taskBook();
  const int width = list.innerWidth;
  const int height = list.innerHeight;
  if (width <= 0 || height <= 0)
    return;  // the margins leave no list area: the background alone
  MemoryDcHandle rowDc(CreateCompatibleDC(paintDc));
  BitmapHandle rowBitmap(CreateCompatibleBitmap(paintDc, width, height));
  ScopedSelect rowSelect(rowDc.get(), rowBitmap.get());
  RECT area{0, 0, width, height};
  FillRect(rowDc.get(), &area,
           settings.sctEnabled ? r.seeThroughBrush.get() : r.listBackgroundBrush.get());
  ScopedSelect fontSelect(rowDc.get(), r.pluginFont.get());
  SetBkMode(rowDc.get(), TRANSPARENT);

  // One clock reading for every row; only a format that counts down asks.
  const LocalNow now = formatShowsCountdown(settings.format) ? localNow() : LocalNow{};
  // Rows wholly below the list area cannot be seen: stop at the first one.
  const int scroll = book.scrollOffset();
  const int first = scroll > 0 ? scroll : 0;
  for (int i = first; i < book.tasks().count(); ++i) {
    const int row = i - scroll;
    if (row * r.rowHeight + 1 >= height)
      break;
    drawRow(rowDc.get(), i, row, now);
  }
  if (book.tasks().count() == 0)
    drawNoTasks(rowDc.get());

  BitBlt(imageDc, settings.margin.left, settings.margin.top, width, height, rowDc.get(), 0, 0,
         SRCCOPY);
}

// The whole window's picture: the background, then the list area.
void drawListImage(HDC imageDc, HDC paintDc) {
  DrawingResources& r = drawingResources();
  const SIZE size = listWindowSize();
  RECT whole{0, 0, size.cx, size.cy};
  if (currentSettings().sctEnabled)
    FillRect(imageDc, &whole, r.seeThroughBrush.get());
  else
    MakeStyleGradient(imageDc, &whole, r.normalStyle.item(), true);
  drawListArea(paintDc, imageDc);
}

}  // namespace

void paintListWindow(HWND window) {
  const SIZE size = listWindowSize();
  paintFromImage(window, listWindowState().image, size.cx, size.cy, drawListImage);
}

void refreshList() {
  if (ListWindowState* list = findListWindowState())
    dropImage(list->image, listWindowHandle());
}
