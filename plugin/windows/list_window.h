// The list window: one row per task, and the plug-in's input point.
#pragma once

#include <windows.h>

bool createListWindow();
// Destroys the list window and unregisters its class.
void destroyListWindow();
LRESULT CALLBACK listWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void paintListWindow(HWND window);
// The task index under a client point, or -1.
int hitTest(int x, int y);
// Gives the list window its stored place, size, z-order and transparency, and
// moves and hides the task definition and popup windows.
void applyPlacement(HWND window);
