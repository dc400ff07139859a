/*
 * Turns the raw values of the popup settings into ones that can be used directly, with silence and
 * no repeat as the fallbacks, and tells absolute paths from relative ones.
 */
#include "model/popup_notice.h"

#include "model/word_match.h"

namespace {

struct SoundName {
  const char* word;
  SystemSound sound;
};

constexpr SoundName kSystemSounds[] = {
    {"asterisk", SystemSound::Asterisk}, {"exclamation", SystemSound::Exclamation},
    {"hand", SystemSound::Hand},         {"question", SystemSound::Question},
    {"default", SystemSound::Default},
};

}  // namespace

PopupSound parsePopupSound(const char* value) {
  PopupSound sound;
  // Null must be ruled out before the first character is read.
  if (!value || !*value || equalsIgnoringCase(value, "none"))
    return sound;
  for (const SoundName& name : kSystemSounds) {
    if (equalsIgnoringCase(value, name.word)) {
      sound.kind = PopupSound::Kind::System;
      sound.system = name.sound;
      return sound;
    }
  }
  // No word matched, so the value is kept unchanged as a file name; whether such a file exists is
  // not checked here.
  sound.kind = PopupSound::Kind::File;
  sound.file = value;
  return sound;
}

bool isAbsolutePath(const std::string& path) {
  const bool namesDrive = path.size() >= 2 && path[1] == ':';
  const bool startsAtRoot = !path.empty() && (path[0] == '\\' || path[0] == '/');
  return namesDrive || startsAtRoot;
}

int popupRepeatMinutesFrom(int value) {
  // A value out of range turns the repeat off instead of being clamped: 60 stays 60, but 61 gives
  // 0.
  return value >= 1 && value <= kMaxPopupRepeatMinutes ? value : 0;
}
