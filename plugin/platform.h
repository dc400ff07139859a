// The platform calls that must not happen for real in a test: the clock,
// timers, the keyboard state, the session and power requests (and the error
// code that a refused one leaves), program launches, modal boxes and sounds.
// Production code calls them only through platform(); tests replace entries.
// Every entry starts as the real function, so that none can be left unset.
#pragma once

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <mmsystem.h>

struct Platform {
  void(WINAPI* getLocalTime)(SYSTEMTIME* time) = GetLocalTime;
  UINT_PTR(WINAPI* setTimer)
  (HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC callback) = SetTimer;
  BOOL(WINAPI* killTimer)(HWND window, UINT_PTR id) = KillTimer;
  SHORT(WINAPI* getAsyncKeyState)(int key) = GetAsyncKeyState;
  BOOL(WINAPI* exitWindowsEx)(UINT flags, DWORD reason) = ExitWindowsEx;
  BOOL(WINAPI* openProcessToken)(HANDLE process, DWORD access, HANDLE* token) = OpenProcessToken;
  BOOL(WINAPI* lookupPrivilegeValue)
  (const char* system, const char* name, LUID* luid) = LookupPrivilegeValueA;
  BOOL(WINAPI* adjustTokenPrivileges)
  (HANDLE token, BOOL disableAll, TOKEN_PRIVILEGES* newState, DWORD bufferLength,
   TOKEN_PRIVILEGES* previousState, DWORD* returnLength) = AdjustTokenPrivileges;
  BOOL(WINAPI* closeHandle)(HANDLE handle) = CloseHandle;
  BOOL(WINAPI* setSystemPowerState)(BOOL suspend, BOOL force) = SetSystemPowerState;
  // The calling thread's last error, which the calls above leave.
  DWORD(WINAPI* getLastError)() = GetLastError;
  HINSTANCE(WINAPI* shellExecute)
  (HWND owner, const char* verb, const char* file, const char* parameters, const char* directory,
   int show) = ShellExecuteA;
  int(WINAPI* messageBox)(HWND owner, const char* text, const char* caption,
                          UINT flags) = MessageBoxA;
  BOOL(WINAPI* getOpenFileName)(OPENFILENAMEA* request) = GetOpenFileNameA;
  BOOL(WINAPI* messageBeep)(UINT type) = MessageBeep;
  BOOL(WINAPI* playSound)(const char* sound, HMODULE module, DWORD flags) = PlaySoundA;
};

// The real platform, unless a test has replaced entries.
Platform& platform();
// The real platform's entries, for tests that restore them.
Platform realPlatform();
