// The plug-in's settings file: the values the settings table names and the
// type icons, read at every configure; the window places written back.
#pragma once

#include <windows.h>

#include <string>

#include "settings_values.h"

// The settings as last read; moving the windows updates their places here.
Settings& currentSettings();

// Reads every value of kSettingKeys, then the type icons into the drawing
// resources.
void readSettings();
// "settings.write": the places of the three windows and the list window's
// size, the values marked WrittenBack in kSettingKeys, in their order.
void writeWindowPlaces();
// Loads an icon file relative to the plug-in directory; null name gives none.
HICON loadIcon(const char* name);
// The error box of a file that the settings name and that cannot be used:
// owned by the host window, the full path as its text.
void reportMissingFile(const std::string& path, const char* caption);
