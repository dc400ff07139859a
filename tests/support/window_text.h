// The whole text of a window or control, however long, in this process or
// another.
#pragma once

#include <windows.h>

#include <string>

std::string windowText(HWND window);
