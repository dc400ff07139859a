// NOT YET WRITTEN: placeholder definitions so that the tree links.
#include "schedule/minute_scheduler.h"

void startMinuteScheduler() {}
void stopMinuteScheduler() {}
void CALLBACK alignToMinute(HWND, UINT, UINT_PTR, DWORD) {}
void CALLBACK minuteTimerTick(HWND, UINT, UINT_PTR, DWORD) {}
void checkDueTasks() {}
