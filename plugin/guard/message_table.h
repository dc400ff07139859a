// A window procedure as one table: each row names a message, the step that
// the error box names when its handler fails, and the handler. The step
// names and the handlers cannot drift apart, since they share a row.
#pragma once

#include <windows.h>

#include <cstddef>

struct MessageRow {
  UINT message;
  // What could not be done: "draw the task list".
  const char* step;
  LRESULT (*handle)(HWND window, WPARAM wParam, LPARAM lParam);
};

struct MessageTable {
  const MessageRow* rows;
  size_t count;
  // The step of a message without a row, which goes to the default procedure.
  const char* otherStep;
};

template <size_t count>
constexpr MessageTable messageTable(const MessageRow (&rows)[count], const char* otherStep) {
  return MessageTable{rows, count, otherStep};
}

// Runs the message's row, or the default procedure, as a guarded step; after
// a failure the message gets resultAfterFailure().
LRESULT runMessageTable(const MessageTable& table, HWND window, UINT message, WPARAM wParam,
                        LPARAM lParam) noexcept;
