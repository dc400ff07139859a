// NOT YET WRITTEN: placeholder definitions so that the tree links.
#include "host/command_dispatcher.h"

void dispatchCommand(HWND, const char*) {}
