// Where a window may stand so that the user can still reach it, whatever
// monitors were removed or resized since its place was stored.
#pragma once

#include <windows.h>

// The stored top-left corner x, y when a window of width x height there shows
// at least one pixel inside the work area of some monitor. Otherwise a corner
// on the work area of the nearest monitor: the window stands wholly inside it
// when it fits, else its top-left corner is the work area's edge, and along
// an axis where it already lies within the work area it keeps its place.
POINT reachablePosition(int x, int y, int width, int height);

// Moves a window, at its present size, to the reachable place for the stored
// corner x, y, without activating it. The flags add to the move
// (SWP_NOZORDER keeps the z-order; otherwise it goes behind insertAfter).
// No window: nothing happens.
void placeReachably(HWND window, HWND insertAfter, int x, int y, UINT flags);
// placeReachably, then hides the window.
void placeAndHide(HWND window, HWND insertAfter, int x, int y, UINT flags);
