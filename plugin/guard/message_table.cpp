/*
 * Finds the row for a window message, the first one if several match, and runs its handler or the
 * default procedure inside the guard.
 */
#include "guard/message_table.h"

#include "guard/entry_guard.h"

namespace {

const MessageRow* rowOf(const MessageTable& table, UINT message) {
  for (const MessageRow* row = table.rows; row != table.rows + table.count; ++row)
    if (row->message == message)
      return row;
  return nullptr;
}

}  // namespace

LRESULT runMessageTable(const MessageTable& table, HWND window, UINT message, WPARAM wParam,
                        LPARAM lParam) noexcept {
  const MessageRow* row = rowOf(table, message);
  LRESULT result = 0;
  // The row is looked up before the guarded step starts, since the step's name comes from it.
  const GuardedStep step{row ? row->step : table.otherStep};
  const bool done = runGuarded(step, [&] {
    result =
        row ? row->handle(window, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
  });
  return done ? result : resultAfterFailure(window, message, wParam, lParam);
}
