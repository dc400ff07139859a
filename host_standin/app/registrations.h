// Which windows asked (message 10001) to receive which host messages.
#pragma once

#include <windows.h>

#include <vector>

// Records the window for each number of the 0-ended list; repeats are kept once.
void registerMessages(HWND window, const UINT* messages);
// The windows registered for the message that still exist, in order of
// registration; windows that are gone are dropped.
std::vector<HWND> windowsRegisteredFor(UINT message);
void clearRegistrations();
