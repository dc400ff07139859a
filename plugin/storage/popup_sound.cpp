/*
 * Settles which sound popups play and keeps it until the next search. findPopupSound must run
 * after the settings are read, since it starts from their current values.
 */
#include "storage/popup_sound.h"

#include <windows.h>

#include <string>

#include "module_state.h"
#include "plugin_environment.h"
#include "storage/settings.h"

namespace {

ModuleState<PopupSound> configured;

// Relative to the plug-in folder unless the setting names a whole path.
std::string soundPath(const std::string& file) {
  return isAbsolutePath(file) ? file : environment().pluginDirectory + file;
}

bool fileExists(const std::string& path) {
  // A path that is too long counts as missing.
  if (path.size() > kMaxPathLength)
    return false;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

const PopupSound& configuredPopupSound() {
  return *configured;
}

void findPopupSound() {
  PopupSound& sound = *configured;
  sound = popupSoundChoice(currentSettings());
  // Other kinds need no file, so they stand as parsed.
  if (sound.kind != PopupSound::Kind::File)
    return;
  sound.file = soundPath(sound.file);
  if (fileExists(sound.file))
    return;
  // Reported first, because the fallback below wipes the path that the box shows.
  reportMissingFile(sound.file, "Cannot find sound");
  sound = PopupSound{PopupSound::Kind::System, SystemSound::Default, ""};
}
