// The task definition window, the editor of the selected task.
#pragma once

#include <windows.h>

bool createTaskWindow();
void destroyTaskWindow();
void showTaskWindow();
void hideTaskWindow();
// Moves the window to its stored place (brought onto a monitor), behind
// insertAfter in the z-order, and hides it.
void placeTaskWindow(HWND insertAfter);
// Drops the cached image and hands the edit fields the current plug-in font.
void refreshTaskWindow();
// Copies the selected task into the controls; needs a selected task.
void fillTaskWindow();
// Copies the controls into the selected task; needs a selected task.
void commitTaskWindow();
