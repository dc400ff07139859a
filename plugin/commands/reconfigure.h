// Applying the settings file: at start-up, at the host's reconfigure and
// for "settings.read".
#pragma once

#include <windows.h>

// Reads the settings and the type icons, looks for the popup's sound file,
// reloads the task book from the task file and makes the drawing resources,
// in that order.
void configure();
// configure, then gives the three windows their places and styles anew.
void reconfigure(HWND listWindow);
