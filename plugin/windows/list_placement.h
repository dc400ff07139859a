// Where the list window stands and how big its list area is; placing it
// places the other two windows too.
#pragma once

#include <windows.h>

// Gives the list window its stored place, size, z-order and transparency,
// moves and hides the task definition and popup windows, and refreshes all
// three.
void applyPlacement(HWND window);
// Takes the list window's new position and size from a position record.
void takeWindowPosition(const WINDOWPOS& position);
// Derives the list area's size from the window size and the margins.
void updateInnerSize();
// refreshList, then the same for the task definition and popup windows, whose
// controls take the current plug-in font.
void refreshAllWindows();
