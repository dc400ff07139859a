/*
 * Drives the popup sound setting from the settings file to the recorded system call. Each case
 * stores a value, runs configure() so that it is read, calls playPopupSound() and compares what
 * fakeWorld() recorded, so no real sound is needed. The first test covers values that resolve; the
 * second covers paths that don't, where configure() raises the message box and playing falls back
 * to the default beep.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "commands/reconfigure.h"
#include "host_api.h"
#include "plugin_environment.h"
#include "plugin_startup/startup_fixture.h"
#include "schedule/popup_notice.h"

namespace {

using Sounds = std::vector<std::string>;

// SND_FILENAME | SND_ASYNC | SND_NODEFAULT
const std::string kFileFlags = " flags 131075";

class PopupSoundTest : public StartupTest {
 protected:
  void writeFile(const std::string& path) { std::ofstream(path, std::ios::binary) << "RIFF"; }

  // Configures with the value (none: the key absent), then plays the sound.
  Sounds soundsFor(const char* value) {
    // Cases in one test share the settings file, so the last value must go first; otherwise a null
    // value would still find the previous case's key.
    DeleteSetting(environment().settingsFilePath.c_str(), "*");
    if (value)
      setSetting("Tickwarden.popupSound:", value);
    configure();
    // Cleared after configure(), so that the result holds only what playPopupSound() itself
    // causes.
    fakeWorld().sounds.clear();
    playPopupSound();
    return fakeWorld().sounds;
  }
};

TEST_F(PopupSoundTest, EachValueGivesItsCall) {
  writeFile(folder_ + "chime.wav");
  CreateDirectoryA((folder_ + "sounds").c_str(), nullptr);
  writeFile(folder_ + "sounds\\bell.wav");
  const std::string absolute = folder_ + "sounds\\bell.wav";
  struct Case {
    const char* value;
    Sounds sounds;
  };
  // The beep numbers are the MB_ICON values: 64 asterisk, 48 exclamation, 16 hand, 32 question; 0
  // is the plain default.
  const Case cases[] = {
      {nullptr, {}},
      {"", {}},
      {"none", {}},
      {"None", {}},
      {"asterisk", {"beep 64"}},
      {"exclamation", {"beep 48"}},
      {"hand", {"beep 16"}},
      {"question", {"beep 32"}},
      {"default", {"beep 0"}},
      {"Asterisk", {"beep 64"}},
      {"chime.wav", {"play " + folder_ + "chime.wav" + kFileFlags}},
      {"sounds\\bell.wav", {"play " + absolute + kFileFlags}},
      {absolute.c_str(), {"play " + absolute + kFileFlags}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(absent)");
    EXPECT_EQ(soundsFor(c.value), c.sounds);
  }
  EXPECT_TRUE(messageBoxCalls().empty());
}

// Like an icon that cannot be loaded: one box at every configure, and the
// default sound in its place.
TEST_F(PopupSoundTest, AFileThatCannotBeFoundIsReportedAtEachConfigureThenPlaysDefault) {
  // A directory with a fitting name, to show that existing is not enough: the path must be a file.
  CreateDirectoryA((folder_ + "folder.wav").c_str(), nullptr);
  const std::string elsewhere = "C:\\nowhere\\bell.wav";
  // 304 characters even before the folder is added, beyond the 260 of MAX_PATH.
  const std::string tooLong = std::string(300, 'a') + ".wav";
  struct Case {
    const char* value;
    std::string named;
  };
  const Case cases[] = {
      {"missing.wav", folder_ + "missing.wav"},
      {"folder.wav", folder_ + "folder.wav"},
      {elsewhere.c_str(), elsewhere},
      {tooLong.c_str(), folder_ + tooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    fakeWorld().messageBoxes.clear();
    EXPECT_EQ(soundsFor(c.value), Sounds{"beep 0"});
    // The second configure of this case, after the one inside soundsFor(), hence two boxes.
    configure();
    const std::vector<MessageBoxCall>& boxes = messageBoxCalls();
    ASSERT_EQ(2u, boxes.size()) << "one box for each configure";
    for (const MessageBoxCall& box : boxes) {
      EXPECT_EQ(c.named, box.text);
      EXPECT_EQ("Cannot find sound", box.caption);
      EXPECT_EQ(static_cast<UINT>(MB_TOPMOST | MB_ICONERROR), box.flags);
      EXPECT_EQ(environment().hostWindow, box.owner);
    }
  }
  // Once the file is there, the next configure finds it.
  writeFile(folder_ + "missing.wav");
  fakeWorld().messageBoxes.clear();
  EXPECT_EQ(soundsFor("missing.wav"), Sounds{"play " + folder_ + "missing.wav" + kFileFlags});
  EXPECT_TRUE(messageBoxCalls().empty());
}

}  // namespace
