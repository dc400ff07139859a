// The popup window that shows a popup task's message.
#pragma once

#include <windows.h>

bool createPopupWindow();
void destroyPopupWindow();
void showPopupMessage(const char* text);
// Paints an owner-drawn button in the normal or, while pressed, the selected style.
void drawStyledButton(const DRAWITEMSTRUCT& item);
