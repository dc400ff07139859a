// The client side of "blackbox.exe -exec": hands one command to a running host.
#pragma once

#include <windows.h>

#include <string>

enum ExecResult { kExecDelivered = 0, kExecNoHost = 1, kExecRefused = 2 };

// The main window of a running host on this desktop, or null.
HWND findRunningHost();
// Sends the command with WM_COPYDATA; the host runs it after answering.
ExecResult sendCommandToHost(HWND host, const std::string& command);
