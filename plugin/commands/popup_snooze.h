// The snooze of the popup's message: the Snooze button and the command
// "@Tickwarden.popup.snooze".
#pragma once

// While the popup is shown and the snooze setting is 1 to 1440 minutes: hides
// the popup and adds one active popup task, that many minutes after the
// current one, with the text the popup showed (without a "Missed at"
// prefix), and commits the book. Otherwise nothing. A full list, or a task
// file that is read-only or a folder, shows one error box and changes
// nothing: the popup stays with its lines.
void snoozeShownReminder();
