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

#include "model/civil_time.h"

// Starts the one-second alignment timer (last step of start-up). The minute
// that is running now is not checked. False, after an error box with the
// system's reason, when the timer cannot be set: no task would ever fire.
bool startMinuteScheduler();
// Stops whichever timer runs (first step of shut-down).
void stopMinuteScheduler();
// Forgets the timer and the last checked minute without stopping a timer
// (the module's state, which resetModuleStates() also puts back).
void resetMinuteScheduler();

// Timer callbacks.
void CALLBACK alignToMinute(HWND, UINT, UINT_PTR, DWORD);
void CALLBACK minuteTimerTick(HWND, UINT, UINT_PTR, DWORD);

// Checks the minute of the given clock reading (runMinuteCheck in
// minute_check.h), then shows one error box for each action that did not
// happen. Returns how many tasks fired on time.
int checkDueTasks(const SYSTEMTIME& now);

// The last minute that was checked (or, before the first check, the minute
// in which the scheduler started). A tick that comes early still reads this
// minute and leaves it; any other minute is checked, also after the clock
// was set back (fired tasks are inactive or moved on, so none fires twice).
CivilMinute lastCheckedMinute();
// The timer that runs (0 for none): the alignment timer, then the minute timer.
UINT_PTR schedulerTimer();
