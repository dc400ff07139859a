// The once-a-minute check that fires due tasks.
#pragma once

#include <windows.h>

// Starts the one-second alignment timer (last step of start-up).
void startMinuteScheduler();
// Stops whichever timer runs (first step of shut-down).
void stopMinuteScheduler();

// Timer callbacks.
void CALLBACK alignToMinute(HWND, UINT, UINT_PTR, DWORD);
void CALLBACK minuteTimerTick(HWND, UINT, UINT_PTR, DWORD);

// Fires every active task due in the current minute.
void checkDueTasks();
