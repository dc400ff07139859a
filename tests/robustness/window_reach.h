// Whether the plug-in's windows can be reached on the monitors there are.
#pragma once

#include <windows.h>

#include <string>

// False for a window of some size that lies wholly outside the work area of
// every monitor: it cannot be reached, not even for its menu.
bool reachable(HWND window);
// The list, task definition and popup windows that cannot be reached, with
// their places; empty when all can.
std::string unreachableWindows();
