// The list window's picture: one row per task that can be seen.
#pragma once

#include <windows.h>

void paintListWindow(HWND window);
// Drops the list window's cached image and invalidates the window, so that
// the next paint draws the list as it is now; nothing while there is no list
// window.
void refreshList();
