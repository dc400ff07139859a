// NOT YET WRITTEN: placeholder definitions so that the tree links.
#include "host/host_api.h"

extern "C" {
Menu* MakeNamedMenu(const char*, const char*, bool) {
  return nullptr;
}
MenuItem* MakeMenuItem(Menu*, const char*, const char*, bool) {
  return nullptr;
}
MenuItem* MakeMenuItemInt(Menu*, const char*, const char*, int, int, int) {
  return nullptr;
}
MenuItem* MakeSubmenu(Menu*, Menu*, const char*) {
  return nullptr;
}
MenuItem* MakeMenuNOP(Menu*, const char*) {
  return nullptr;
}
void ShowMenu(Menu*) {}
}
