// Where the windows stand and how big the list window is, as the settings file
// stores it: configure hands over what it read, the windows tell of what the
// user moved and sized, the placement puts them there, and "settings.write"
// writes what is here.
#pragma once

#include <windows.h>

#include "settings_values.h"

WindowPlaces windowPlaces();
// At configure: the places the settings file holds.
void setWindowPlaces(const WindowPlaces& places);

// The list window's top left corner and size.
POINT listWindowPlace();
SIZE listWindowSize();
void noteListWindowMoved(int x, int y);
void noteListWindowSized(int width, int height);

// The task definition window's and the popup window's top left corners.
POINT taskWindowPlace();
void noteTaskWindowMoved(int x, int y);
POINT popupWindowPlace();
void notePopupWindowMoved(int x, int y);
