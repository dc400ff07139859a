// The host application: main window, slit, style, plug-ins and message loop.
#pragma once

#include <windows.h>

#include "app/command_line.h"

// Runs the host until its window is closed; returns the exit code.
int runHost(HINSTANCE instance, const HostOptions& options);
// Runs "-exec": 0 when the running host took the command.
int runExec(const std::string& command);
