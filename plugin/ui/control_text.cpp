/*
 * Sizes a buffer from the reported length plus the terminator, then trims it to what was copied.
 */
#include "ui/control_text.h"

std::string controlText(HWND control) {
  const int length = GetWindowTextLengthA(control);
  if (length <= 0)
    return "";
  std::string text(static_cast<size_t>(length) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(control, &text[0], length + 1)));
  return text;
}
