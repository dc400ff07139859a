// The slit: a top-level tool window that takes plug-in windows in (11001),
// lets them go (11002) and lays itself out again (11003). Shown only while
// it holds windows.
#pragma once

#include <windows.h>

#include <vector>

constexpr const char* kSlitWindowClass = "TickwardenHostSlit";
// Space around and between the windows in the slit.
constexpr int kSlitPadding = 2;

HWND createSlitWindow(HINSTANCE instance);
// Lets every window go and destroys the slit.
void destroySlitWindow();
HWND slitWindow();
// The windows in the slit, top to bottom.
std::vector<HWND> slitContents();
