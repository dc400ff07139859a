// The platform calls that must not happen for real in a test: the clock,
// timers, the session and power requests, program launches and modal boxes.
// Production code calls them only through platform(); tests replace entries.
#pragma once

#include <windows.h>
#include <commdlg.h>

struct Platform {
  void(WINAPI* getLocalTime)(SYSTEMTIME* time);
  UINT_PTR(WINAPI* setTimer)(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC callback);
  BOOL(WINAPI* killTimer)(HWND window, UINT_PTR id);
  BOOL(WINAPI* exitWindowsEx)(UINT flags, DWORD reason);
  BOOL(WINAPI* openProcessToken)(HANDLE process, DWORD access, HANDLE* token);
  BOOL(WINAPI* lookupPrivilegeValue)(const char* system, const char* name, LUID* luid);
  BOOL(WINAPI* adjustTokenPrivileges)
  (HANDLE token, BOOL disableAll, TOKEN_PRIVILEGES* newState, DWORD bufferLength,
   TOKEN_PRIVILEGES* previousState, DWORD* returnLength);
  BOOL(WINAPI* closeHandle)(HANDLE handle);
  BOOL(WINAPI* setSystemPowerState)(BOOL suspend, BOOL force);
  HINSTANCE(WINAPI* shellExecute)
  (HWND owner, const char* verb, const char* file, const char* parameters, const char* directory,
   int show);
  int(WINAPI* messageBox)(HWND owner, const char* text, const char* caption, UINT flags);
  BOOL(WINAPI* getOpenFileName)(OPENFILENAMEA* request);
};

// The real platform, unless a test has replaced entries.
Platform& platform();
// The real platform's entries, for tests that restore them.
Platform realPlatform();
