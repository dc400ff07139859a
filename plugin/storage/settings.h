// The plug-in's settings file. A configure reads it whole: storage keeps the
// settings; the windows' places and the type icons go back to configure,
// which hands them to the modules that own them. "settings.write" writes the
// places back.
#pragma once

#include <windows.h>

#include <string>

#include "settings_values.h"
#include "ui/drawing_resources.h"

// The settings as last read.
Settings& currentSettings();

// What the settings file holds for other modules than storage.
struct PlacesAndIcons {
  WindowPlaces places;
  // None for a type whose icon the file does not name or that cannot be loaded.
  TypeIcons typeIcons;
};

// Reads every value of kSettingKeys in its order, the settings into
// currentSettings() and the places into the result, then loads the type icons.
PlacesAndIcons readSettings();
// "settings.write": the places of the three windows and the list window's
// size, under their keys in the order of kSettingKeys.
void writeWindowPlaces(const WindowPlaces& places);
// Loads an icon file relative to the plug-in directory; null name gives none.
HICON loadIcon(const char* name);
// The error box of a file that the settings name and that cannot be used:
// owned by the host window, the full path as its text.
void reportMissingFile(const std::string& path, const char* caption);
