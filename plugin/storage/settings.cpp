// NOT YET WRITTEN: placeholder definitions so that the tree links.
#include "storage/settings.h"

void configure() {}
void readSettings() {}
HICON loadIcon(const char*) {
  return nullptr;
}
