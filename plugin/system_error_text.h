// The system's own words for an error code that GetLastError gave.
#pragma once

#include <windows.h>

#include <string>

// The system's message for the code, without its final full stop, and the
// code: "Access is denied (error 5)"; only "error N" for a code that has no
// message, and "the system gave no reason" for 0.
std::string systemErrorText(DWORD code);
