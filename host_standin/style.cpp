// NOT YET WRITTEN: placeholder definitions so that the tree links.
#include "host/host_api.h"

extern "C" {
void* GetSettingPtr(int) {
  return nullptr;
}
HFONT CreateStyleFont(void*) {
  return nullptr;
}
void MakeStyleGradient(HDC, RECT*, void*, bool) {}
}
