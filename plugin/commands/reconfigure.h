// Applying the settings file: at start-up, at the host's reconfigure and
// for "settings.read".
#pragma once

#include <windows.h>

// Reads the settings, the windows' places and the type icons and hands the
// places to window_places, looks for the popup's sound file, reloads the task
// book from the task file and makes the drawing resources with the icons, in
// that order.
void configure();
// configure, then gives the three windows their places and styles anew.
// First it ends what the reconfigure hook names.
void reconfigure(HWND listWindow);
// What a reconfigure ends before it reads the settings anew (start-up
// installs it: the power action's countdown, which runs nothing then).
void setReconfigureHook(void (*beforeReconfigure)());
