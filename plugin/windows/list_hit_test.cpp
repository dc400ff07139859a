/*
 * Maps a client point to a task index through the margins, the row height and the scroll offset.
 */
#include "windows/list_hit_test.h"

#include "book/task_book.h"
#include "storage/settings.h"
#include "ui/drawing_resources.h"
#include "windows/window_places.h"

int hitTest(int x, int y) {
  const Margins& m = currentSettings().margin;
  const SIZE size = listWindowSize();
  if (x <= m.left || y <= m.top || x >= size.cx - m.right || y >= size.cy - m.bottom)
    return -1;
  const int rowHeight = drawingResources().rowHeight;
  // The remainder and the division below need a nonzero divisor.
  if (rowHeight <= 0)
    return -1;
  // Bands are open intervals: a point on the line between two rows hits none.
  const int offsetInList = y - m.top;
  if (offsetInList % rowHeight == 0)
    return -1;
  const TaskBook& book = taskBook();
  // With rows 20 high and scroll offset 3, offsetInList 45 gives 3 + 2 = 5.
  const int index = book.scrollOffset() + offsetInList / rowHeight;
  return index >= 0 && index < book.tasks().count() ? index : -1;
}
