// The host's main window: what GetBBWnd returns, the keeper of the windows
// registered with message 10001, and the deliverer of broadcasts.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Class name of the main window; "blackbox.exe -exec" finds a running host by it.
constexpr const char* kHostWindowClass = "TickwardenHostStandIn";

// WM_COPYDATA tag of a command handed over by "blackbox.exe -exec".
constexpr ULONG_PTR kCopyDataCommand = 0x54574331;

// The host's own commands, handled by the host and not broadcast.
constexpr const char* kHostCommandReconfigure = "@Host.Reconfigure";
constexpr const char* kHostCommandQuit = "@Host.Quit";

// Creates the main window (hidden); GetBBWnd returns it from then on.
HWND createHostWindow(HINSTANCE instance);
void destroyHostWindow();

// What closing the window (or "@Host.Quit") does. Without a handler the
// window is simply destroyed; the host application ends its message loop.
void setHostCloseHandler(std::function<void()> handler);

// Sends the command with message 10901 to every window registered for it;
// the string stays valid during each call.
void broadcastCommand(const char* command);
// Re-reads the style and sends 10103 to every window registered for it.
void broadcastReconfigure();
// Lists the lines of the style file that were not understood in an error box;
// nothing when there are none.
void showStyleProblems(const std::vector<std::string>& problems);
// A host command runs here; any other command is broadcast.
void runHostCommand(const char* command);

// Posts the window a message whose handler ends the settings store's
// message (endOfMessageSettings): the settings activity callback of the host.
void requestEndOfMessageSettings();

// Whether MakeSticky was called for the window.
bool isStickyWindow(HWND window);
