// NOT YET WRITTEN: placeholder definitions so that the tree links.
#include "host_window.h"

#include "host/host_api.h"

HWND createHostWindow(HINSTANCE) { return nullptr; }
void destroyHostWindow() {}
void broadcastCommand(const char*) {}
void broadcastReconfigure() {}

extern "C" {
HWND GetBBWnd() { return nullptr; }
void MakeSticky(HWND) {}
}
