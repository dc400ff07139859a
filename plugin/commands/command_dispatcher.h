// Interprets the broadcast commands that the host delivers to the list window.
#pragma once

#include <windows.h>

void dispatchCommand(HWND window, const char* command);
