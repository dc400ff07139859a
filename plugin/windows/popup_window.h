// The popup window that shows a popup task's message.
#pragma once

#include <windows.h>

bool createPopupWindow();
void destroyPopupWindow();
void showPopupMessage(const char* text);
// Moves the window to its stored place (brought onto a monitor), without
// changing its z-order, and hides it.
void placePopupWindow();
// Drops the cached image and hands the message box the current plug-in font.
void refreshPopupWindow();
