/*
 * Checks how the sound and the repeat interval of a popup are read from raw values. Known words
 * choose silence or a system sound, and other non-empty text is taken as a file name. Paths are
 * tested for being absolute, and an interval out of range turns repeating off.
 */
#include <gtest/gtest.h>

#include <climits>

#include "model/popup_notice.h"

namespace {

TEST(PopupSound, SilenceSystemSoundsOrAFile) {
  using Kind = PopupSound::Kind;
  struct Case {
    const char* value;
    Kind kind;
    SystemSound system;
  };
  const Case cases[] = {
      {nullptr, Kind::Silent, SystemSound::Default},
      {"", Kind::Silent, SystemSound::Default},
      {"none", Kind::Silent, SystemSound::Default},
      {"NONE", Kind::Silent, SystemSound::Default},
      {"asterisk", Kind::System, SystemSound::Asterisk},
      {"Exclamation", Kind::System, SystemSound::Exclamation},
      {"hand", Kind::System, SystemSound::Hand},
      {"QUESTION", Kind::System, SystemSound::Question},
      {"default", Kind::System, SystemSound::Default},
      {"chime.wav", Kind::File, SystemSound::Default},
      {"C:\\Windows\\Media\\chimes.wav", Kind::File, SystemSound::Default},
      {"asterisks", Kind::File, SystemSound::Default},
      {"none.wav", Kind::File, SystemSound::Default},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(missing)");
    const PopupSound sound = parsePopupSound(c.value);
    EXPECT_EQ(sound.kind, c.kind);
    // Stays Default for silence and files too, so kind has to be read first.
    EXPECT_EQ(sound.system, c.system);
    EXPECT_EQ(sound.file, c.kind == Kind::File ? c.value : "");
  }
}

TEST(PopupSound, AbsolutePathsNameADriveAServerOrTheRoot) {
  // A leading backslash is enough; a drive letter is accepted with either slash.
  for (const char* path : {"C:\\a.wav", "c:/a.wav", "\\\\server\\share\\a.wav", "\\a.wav"})
    EXPECT_TRUE(isAbsolutePath(path)) << path;
  for (const char* path : {"a.wav", "sounds\\a.wav", "..\\a.wav", ""})
    EXPECT_FALSE(isAbsolutePath(path)) << path;
}

// Too large a value gives 0, not the upper limit: 60 stays 60, but 61 means no repeat.
TEST(PopupRepeatMinutes, OneMinuteToAnHourElseNever) {
  struct Case {
    int value;
    int minutes;
  };
  const Case cases[] = {{0, 0},  {1, 1},  {5, 5},       {60, 60},
                        {61, 0}, {-1, 0}, {INT_MAX, 0}, {INT_MIN, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(popupRepeatMinutesFrom(c.value), c.minutes) << c.value;
}

}  // namespace
