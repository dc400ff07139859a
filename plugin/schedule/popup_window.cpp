// NOT YET WRITTEN: placeholder definitions so that the tree links.
#include "schedule/popup_window.h"

bool createPopupWindow() {
  return false;
}
void destroyPopupWindow() {}
void showPopupMessage(const char*) {}
void drawStyledButton(const DRAWITEMSTRUCT&) {}
