#include "windows/list_hit_test.h"

#include "book/task_book.h"
#include "storage/settings.h"
#include "ui/drawing_resources.h"

int hitTest(int x, int y) {
  const Settings& settings = currentSettings();
  const Margins& m = settings.margin;
  if (x <= m.left || y <= m.top || x >= settings.width - m.right || y >= settings.height - m.bottom)
    return -1;
  const int rowHeight = drawingResources().rowHeight;
  if (rowHeight <= 0)
    return -1;
  // Bands are open intervals: a point on the line between two rows hits none.
  const int offsetInList = y - m.top;
  if (offsetInList % rowHeight == 0)
    return -1;
  const TaskBook& book = taskBook();
  const int index = book.scrollOffset() + offsetInList / rowHeight;
  return index >= 0 && index < book.tasks().count() ? index : -1;
}
