// The once-a-minute check that fires due tasks.
//
// A one-second alignment timer waits for the first minute after start-up to
// begin; from then on one minute timer runs, and every tick re-arms it for
// the start of the next minute as read from the clock. A timer period is never
// exact, so a fixed 60-second period would slide through the minute and
// sooner or later step over a whole one; re-arming from the clock keeps every
// minute checked, also after the clock is corrected.
#pragma once

#include <windows.h>

#include <cstdint>

// Starts the one-second alignment timer (last step of start-up). The minute
// that is running now is not checked.
void startMinuteScheduler();
// Stops whichever timer runs (first step of shut-down).
void stopMinuteScheduler();

// Timer callbacks.
void CALLBACK alignToMinute(HWND, UINT, UINT_PTR, DWORD);
void CALLBACK minuteTimerTick(HWND, UINT, UINT_PTR, DWORD);

// Handles the tasks missed before the minute of the given clock reading as
// the missedTasks setting says, moves on the other missed repeating tasks,
// then fires every active task due in that minute, in list order. Returns
// how many tasks fired on time.
int checkDueTasks(const SYSTEMTIME& now);

// A running count of minutes for a clock reading: consecutive minutes of the
// calendar give consecutive numbers.
int64_t minuteNumber(const SYSTEMTIME& time);
// The minute number of the last minute that was checked (or, before the first
// check, the minute in which the scheduler started).
int64_t lastCheckedMinute();
