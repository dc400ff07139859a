// The plug-in's settings file and the drawing resources derived from it.
#pragma once

#include <windows.h>

// readSettings, reload the tasks, copy the styles, make the font, brushes and heights.
void configure();
void readSettings();
// Loads an icon file relative to the plug-in directory; null name gives none.
HICON loadIcon(const char* name);
