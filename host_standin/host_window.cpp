// NOT YET WRITTEN: placeholder definitions so that the tree links.
#include "host/host_api.h"

extern "C" {
HWND GetBBWnd() {
  return nullptr;
}
void MakeSticky(HWND) {}
}
