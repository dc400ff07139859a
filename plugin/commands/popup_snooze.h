// The snooze of the popup's message: the Snooze button, its menu of snooze
// choices and the command "@Tickwarden.popup.snooze [N|tomorrow]".
#pragma once

// While the popup is shown and the snooze setting is 1 to 1440 minutes: hides
// the popup and adds one active popup task, that many minutes after the
// current one, with the text the popup showed (without a "Missed at"
// prefix), and commits the book. Otherwise nothing. A full list, or a task
// file that is read-only or a folder, shows one error box and changes
// nothing: the popup stays with its lines.
void snoozeShownReminder();
// "@Tickwarden.popup.snooze" with its argument: none (or blanks) snoozes as
// above; N (1 to 1440) snoozes N minutes and "tomorrow" to the same
// wall-clock minute tomorrow, whatever the snooze setting says, while the
// popup is shown. Any other argument shows one error box and changes nothing.
void snoozeByCommand(const char* argument);
// The Snooze button: with snooze choices set, a menu of them below the
// button, and the choice picked snoozes so (Escape: nothing); without them,
// snoozeShownReminder().
void snoozeFromButton();
// Configure: one error box when the snoozeChoices setting cannot be read.
void reportUnreadableSnoozeChoices();
