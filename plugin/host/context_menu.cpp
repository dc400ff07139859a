// NOT YET WRITTEN: placeholder definitions so that the tree links.
#include "host/context_menu.h"

void showContextMenu() {}
