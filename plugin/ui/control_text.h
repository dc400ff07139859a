// The text of a window or control, read whole.
#pragma once

#include <windows.h>

#include <string>

// The whole text of a control, however long.
std::string controlText(HWND control);
