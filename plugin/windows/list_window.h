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
// Gives the list window its stored place, size, z-order and transparency,
// moves and hides the task definition and popup windows, and refreshes all
// three.
void applyPlacement(HWND window);

// Sends the slit a message about the list window: kSlitMsgAdd, kSlitMsgUpdate
// or kSlitMsgRemove.
void tellSlitAboutListWindow(UINT message);

// Drops the list window's cached image and invalidates the window, so that
// the next paint draws the list as it is now.
void refreshList();
// refreshList, then the same for the task definition and popup windows, whose
// controls take the current plug-in font.
void refreshAllWindows();
