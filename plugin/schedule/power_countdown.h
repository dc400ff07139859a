// The countdown before a logoff, restart, shutdown or suspend that fell due
// while the powerWarningSeconds setting is on: a one-second timer counts it
// down in the countdown window; at zero, or on "Now", the action runs as it
// would have at its minute; "Cancel" runs nothing. The task was retired (or
// moved on) and saved when it fell due, so a countdown that never ends (the
// plug-in stopped, the host crashed) runs nothing later.
#pragma once

#include <windows.h>

#include "model/power_warning.h"
#include "model/task.h"

// Takes a power task that fell due: starts the countdown, or joins the one
// that runs (the stronger action leads, model/power_warning.h). False when it
// did not take it, for the caller to act at once: the setting is off, the
// task is no power action, or the timer or the window cannot be made.
bool handToPowerCountdown(const Task& task);
// Ends a countdown without running anything (the plug-in stops or is
// reconfigured): the timer and the window go, and each task is recorded as
// cancelled.
void stopPowerCountdown();
// What is counted down; not pending when nothing is.
const PowerWarning& powerCountdown();
// The timer that counts (0 for none).
UINT_PTR powerCountdownTimer();

// The window's buttons: "Cancel" records each task as cancelled and runs
// nothing; "Now" runs the leading task's action at once.
void cancelPowerCountdown();
void runPowerCountdownNow();

// The timer's callback: one second passed.
void CALLBACK powerCountdownTick(HWND, UINT, UINT_PTR, DWORD);
