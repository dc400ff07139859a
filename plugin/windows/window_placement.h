// Where the three windows stand: the list window at its stored place and size
// with its z-order and transparency, the task definition and popup windows
// at their stored corners; and the list window's moves and sizes, which this
// tells window_places of.
#pragma once

#include <windows.h>

// Gives the list window its stored place, size, z-order and transparency,
// moves and hides the task definition and popup windows, and refreshes all
// three.
void applyPlacement(HWND listWindow);
// Takes the list window's new position and size from a position record.
void takeWindowPosition(const WINDOWPOS& position);
// Derives the list area's size from the list window's size and the margins.
void updateInnerSize();
// refreshList, then the same for the task definition and popup windows, whose
// controls take the current plug-in font.
void refreshAllWindows();
