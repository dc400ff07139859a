// The host's main window: what GetBBWnd returns, the keeper of the windows
// registered with message 10001, and the deliverer of broadcasts.
#pragma once

#include <windows.h>

// Class name of the main window; "blackbox.exe -exec" finds a running host by it.
constexpr const char* kHostWindowClass = "TickwardenHostStandIn";

// Creates the main window (hidden); GetBBWnd returns it from then on.
HWND createHostWindow(HINSTANCE instance);
void destroyHostWindow();

// Sends the command with message 10901 to every window registered for it;
// the string stays valid during each call.
void broadcastCommand(const char* command);
// Re-reads the style and sends 10103 to every window registered for it.
void broadcastReconfigure();
