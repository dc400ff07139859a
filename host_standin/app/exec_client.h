// The client side of "blackbox.exe -exec": hands one command to a running host.
#pragma once

#include <windows.h>

#include <string>

enum ExecResult { kExecDelivered = 0, kExecNoHost = 1, kExecRefused = 2 };

// The main window of a running host on this desktop, or null.
HWND findRunningHost();
// The running host's main window, waiting up to `ms` milliseconds for a host
// that is still starting to create it; null when none came in that time.
HWND waitForRunningHost(DWORD ms);
// Sends the command with WM_COPYDATA; the host runs it after answering.
ExecResult sendCommandToHost(HWND host, const std::string& command);
