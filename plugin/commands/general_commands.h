// The commands right after "@Tickwarden.": the settings, the About box and
// the snooze of the popup.
#pragma once

#include <windows.h>

// Runs the keywords against the text after "@Tickwarden.", or after
// "@Tickwarden.task." when no task keyword took the rest of the command:
// "@Tickwarden.task.about" orders and saves the list and then shows the
// About box. Commands have always been read that way, and senders may rely
// on it.
void runGeneralCommands(HWND window, const char* cursor);
