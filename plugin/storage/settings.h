// The plug-in's settings file and the drawing resources derived from it.
#pragma once

#include <windows.h>

// readSettings, reload the tasks, copy the styles, make the font, brushes and heights.
void configure();
// Reads every value of kSettingKeys, then the type icons.
void readSettings();
// "settings.write": the places of the three windows and the list window's
// size, the values marked WrittenBack in kSettingKeys, in their order.
void writeWindowPlaces();
// Loads an icon file relative to the plug-in directory; null name gives none.
HICON loadIcon(const char* name);
