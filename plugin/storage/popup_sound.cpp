#include "storage/popup_sound.h"

#include <windows.h>

#include <string>

#include "plugin_environment.h"
#include "storage/settings.h"

namespace {

PopupSound configured;

// Relative to the plug-in folder unless the setting names a whole path.
std::string soundPath(const std::string& file) {
  return isAbsolutePath(file) ? file : environment().pluginDirectory + file;
}

bool fileExists(const std::string& path) {
  if (path.size() > kMaxPathLength)
    return false;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

const PopupSound& configuredPopupSound() {
  return configured;
}

void resetPopupSound() {
  configured = PopupSound{};
}

void findPopupSound() {
  configured = popupSoundChoice(currentSettings());
  if (configured.kind != PopupSound::Kind::File)
    return;
  configured.file = soundPath(configured.file);
  if (fileExists(configured.file))
    return;
  reportMissingFile(configured.file, "Cannot find sound");
  configured = PopupSound{PopupSound::Kind::System, SystemSound::Default, ""};
}
