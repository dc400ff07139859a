// The popup's sound and its reminder at the minute check: a check that shows
// a popup text, or adds one below, plays the popup sound once; while the
// popup stays visible and unanswered, every popupRepeatMinutes minutes the
// sound plays again and the popup comes to the front without taking the
// keyboard. A new text starts the count again; OK and Snooze hide the popup
// and so end it.
#pragma once

#include "model/civil_time.h"

// At the end of the check of the given minute.
void noticePopup(const CivilMinute& checked);
// Forgets the texts seen and the count.
void resetPopupNotice();

// Plays the configured popup sound without waiting for it: a system sound
// through MessageBeep, a file through PlaySound. A sound that cannot play is
// skipped in silence (configure has reported a file that is missing).
void playPopupSound();
