// Where the list window stands and how big its list area is.
#pragma once

#include <windows.h>

// Takes the list window's new position and size from a position record.
void takeWindowPosition(const WINDOWPOS& position);
// Derives the list area's size from the window size and the margins.
void updateInnerSize();
