// The host's settings files: parsed once, kept in memory, written back
// atomically once the message that changed them has been handled.
#pragma once

#include <functional>
#include <string>

class SettingsStore;

// The store behind the exported Read*/Write*/DeleteSetting functions.
SettingsStore& settingsStore();

// Writes every changed file back now; false when a file could not be written
// (it then stays changed in memory and on the list of files to write).
bool flushSettings();
// Marks the end of one handled message: changed files are written and the
// next read of each file checks once whether someone else changed it on disk.
bool endOfMessageSettings();
// Called once when reads or writes need an endOfMessageSettings(); the host
// window posts itself a message for it. Tests may leave it unset.
void setSettingsActivityCallback(std::function<void()> callback);
