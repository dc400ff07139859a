// What makes a popup noticed: the popupSound setting (silence, one of the
// system's sounds or a sound file) and the popupRepeatMinutes setting (how
// often a popup that nobody answered plays its sound again).
#pragma once

#include <string>

enum class SystemSound { Asterisk, Exclamation, Hand, Question, Default };

struct PopupSound {
  enum class Kind { Silent, System, File };
  Kind kind = Kind::Silent;
  SystemSound system = SystemSound::Default;
  // The file as the setting names it (Kind::File only).
  std::string file;
};

// "", "none" (any letter case) or a missing value (null): silent;
// "asterisk", "exclamation", "hand", "question" or "default" in any letter
// case: that system sound; anything else names a sound file.
PopupSound parsePopupSound(const char* value);

// A path that names its drive or server ("C:\x.wav", "\\server\x.wav") or
// starts at the root ("\x.wav"); any other path is relative.
bool isAbsolutePath(const std::string& path);

// The longest repeat: an hour.
constexpr int kMaxPopupRepeatMinutes = 60;
// The setting as it is used: 1 to 60 minutes, or 0 (never again) for a value
// that is negative or above an hour.
int popupRepeatMinutesFrom(int value);
