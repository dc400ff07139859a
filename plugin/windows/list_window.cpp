// NOT YET WRITTEN: placeholder definitions so that the tree links.
#include "windows/list_window.h"

bool createListWindow() {
  return false;
}
void destroyListWindow() {}
LRESULT CALLBACK listWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(w, m, wp, lp);
}
void paintListWindow(HWND) {}
int hitTest(int, int) {
  return -1;
}
void applyPlacement(HWND) {}
