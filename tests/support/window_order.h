// Where top-level windows stand in the z-order, for tests of windows that
// come to the front.
#pragma once

#include <windows.h>

// True when the first window stands in front of the second.
bool standsInFrontOf(HWND front, HWND behind);
