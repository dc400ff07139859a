// Where the windows stand, as the settings file stores it: read at every
// configure, changed as the user moves the windows, and written back by
// "settings.write". The windows tell this module what the user moved; the
// placement puts them there.
#pragma once

#include <windows.h>

// The task definition window's and the popup window's top left corners.
POINT taskWindowPlace();
void noteTaskWindowMoved(int x, int y);
POINT popupWindowPlace();
void notePopupWindowMoved(int x, int y);
