#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "book/task_book.h"
#include "commands/reconfigure.h"
#include "plugin_environment.h"
#include "plugin_startup/startup_fixture.h"
#include "support/error_box.h"
#include "storage/settings.h"
#include "support/gdi_count.h"
#include "support/screenshot.h"
#include "ui/drawing_resources.h"
#include "windows/window_placement.h"
#include "windows/popup_window.h"
#include "windows/task_window.h"
#include "windows/window_places.h"

namespace {

const std::string kResources = windowsPath(SOURCE_DIR "/plugin/resources/");
const std::string kFixtures = windowsPath(SOURCE_DIR "/tests/plugin_startup/fixtures/");

int logicalHeight(HFONT font) {
  LOGFONTA description{};
  GetObjectA(font, sizeof description, &description);
  return description.lfHeight;
}

using SettingsTest = StartupTest;

TEST_F(SettingsTest, DefaultsWithoutSettingsFile) {
  configure();
  const DrawingResources& s = drawingResources();
  const Settings& v = currentSettings();
  const WindowPlaces places = windowPlaces();
  EXPECT_EQ(100, places.listX);
  EXPECT_EQ(100, places.listY);
  EXPECT_EQ(200, places.listWidth);
  EXPECT_EQ(100, places.listHeight);
  EXPECT_FALSE(v.alphaEnabled);
  EXPECT_EQ(100, v.alphaValue);
  EXPECT_FALSE(v.sctEnabled);
  EXPECT_EQ(RGB(255, 255, 255), v.sctColor);
  EXPECT_FALSE(v.alwaysOnTop);
  EXPECT_FALSE(v.pluginToggle);
  EXPECT_EQ(10, v.margin.left);
  EXPECT_EQ(10, v.margin.top);
  EXPECT_EQ(10, v.margin.right);
  EXPECT_EQ(10, v.margin.bottom);
  EXPECT_EQ(RGB(0, 0, 0), v.listBackgroundColor);
  EXPECT_EQ("$t", v.format);
  EXPECT_FALSE(v.autoDelete);
  EXPECT_EQ(100, places.taskWindowX);
  EXPECT_EQ(100, places.taskWindowY);
  EXPECT_EQ(100, places.popupWindowX);
  EXPECT_EQ(100, places.popupWindowY);
  EXPECT_EQ(MissedTasksMode::Skip, missedTasksMode(v));
  EXPECT_EQ(0, snoozeMinutes(v));
  EXPECT_EQ(PopupSound::Kind::Silent, popupSoundChoice(v).kind);
  EXPECT_EQ(0, popupRepeatMinutes(v));
  EXPECT_EQ(0, powerWarningSeconds(v));
  for (const IconHandle& icon : s.typeIcons)
    EXPECT_FALSE(icon);
  EXPECT_FALSE(s.seeThroughBrush);
  EXPECT_TRUE(s.listBackgroundBrush);
  EXPECT_TRUE(s.normalFillBrush);
  EXPECT_EQ(s.titleHeight, s.rowHeight);
  EXPECT_EQ(0, taskBook().tasks().count());
  EXPECT_TRUE(messageBoxCalls().empty());
}

TEST_F(SettingsTest, ValuesFromFileAndStyleCopies) {
  setSetting("Tickwarden.x:", -40);
  setSetting("Tickwarden.margin.bottom:", 3);
  setSetting("Tickwarden.sctEnabled:", "true");
  setSetting("Tickwarden.sctColor:", "#102030");
  setSetting("Tickwarden.popupWindow.y:", 777);
  setSetting("Tickwarden.autoDelete:", "true");
  configure();
  const Settings& v = currentSettings();
  const DrawingResources& s = drawingResources();
  EXPECT_EQ(-40, listWindowPlace().x);
  EXPECT_EQ(3, v.margin.bottom);
  EXPECT_TRUE(v.sctEnabled);
  EXPECT_EQ(RGB(0x10, 0x20, 0x30), v.sctColor);
  EXPECT_EQ(777, popupWindowPlace().y);
  EXPECT_TRUE(v.autoDelete);
  EXPECT_TRUE(s.seeThroughBrush);

  EXPECT_EQ(0, std::memcmp(s.normalStyle.bytes.data(), GetSettingPtr(1), kStyleItemSize));
  EXPECT_EQ(0, std::memcmp(s.selectedStyle.bytes.data(), GetSettingPtr(5), kStyleItemSize));
  LOGBRUSH fill{};
  ASSERT_TRUE(GetObjectA(s.normalFillBrush.get(), sizeof fill, &fill));
  EXPECT_EQ(s.normalStyle.fillColor(), fill.lbColor);

  // Turning the see-through colour off again drops its brush.
  setSetting("Tickwarden.sctEnabled:", "false");
  configure();
  EXPECT_FALSE(s.seeThroughBrush);
}

// Every key with a value unlike its default lands in its own field.
TEST_F(SettingsTest, EveryKeyIsReadIntoItsField) {
  const Settings& v = currentSettings();
  const struct {
    const char* key;
    const char* value;
    std::function<bool()> landed;
  } cases[] = {
      {"Tickwarden.x:", "11", [] { return windowPlaces().listX == 11; }},
      {"Tickwarden.y:", "12", [] { return windowPlaces().listY == 12; }},
      {"Tickwarden.width:", "13", [] { return windowPlaces().listWidth == 13; }},
      {"Tickwarden.height:", "14", [] { return windowPlaces().listHeight == 14; }},
      {"Tickwarden.alphaEnabled:", "true", [&] { return v.alphaEnabled; }},
      {"Tickwarden.alphaValue:", "15", [&] { return v.alphaValue == 15; }},
      {"Tickwarden.sctEnabled:", "true", [&] { return v.sctEnabled; }},
      {"Tickwarden.sctColor:", "#010203", [&] { return v.sctColor == RGB(1, 2, 3); }},
      {"Tickwarden.alwaysOnTop:", "true", [&] { return v.alwaysOnTop; }},
      {"Tickwarden.pluginToggle:", "true", [&] { return v.pluginToggle; }},
      {"Tickwarden.margin.left:", "16", [&] { return v.margin.left == 16; }},
      {"Tickwarden.margin.top:", "17", [&] { return v.margin.top == 17; }},
      {"Tickwarden.margin.right:", "18", [&] { return v.margin.right == 18; }},
      {"Tickwarden.margin.bottom:", "19", [&] { return v.margin.bottom == 19; }},
      {"Tickwarden.listBackgroundColor:", "#040506",
       [&] { return v.listBackgroundColor == RGB(4, 5, 6); }},
      {"Tickwarden.format:", "$h:$m", [&] { return v.format == "$h:$m"; }},
      {"Tickwarden.autoDelete:", "true", [&] { return v.autoDelete; }},
      {"Tickwarden.taskWindow.x:", "20", [] { return windowPlaces().taskWindowX == 20; }},
      {"Tickwarden.taskWindow.y:", "21", [] { return windowPlaces().taskWindowY == 21; }},
      {"Tickwarden.popupWindow.x:", "22", [] { return windowPlaces().popupWindowX == 22; }},
      {"Tickwarden.popupWindow.y:", "23", [] { return windowPlaces().popupWindowY == 23; }},
      {"Tickwarden.missedTasks:", "notify",
       [&] { return missedTasksMode(v) == MissedTasksMode::Notify; }},
      {"Tickwarden.snoozeMinutes:", "24", [&] { return snoozeMinutes(v) == 24; }},
      {"Tickwarden.popupSound:", "hand",
       [&] { return popupSoundChoice(v).system == SystemSound::Hand; }},
      {"Tickwarden.popupRepeatMinutes:", "25", [&] { return popupRepeatMinutes(v) == 25; }},
      {"Tickwarden.powerWarningSeconds:", "26", [&] { return powerWarningSeconds(v) == 26; }},
  };
  for (const auto& c : cases) {
    DeleteSetting(environment().settingsFilePath.c_str(), "*");
    setSetting(c.key, c.value);
    configure();
    EXPECT_TRUE(c.landed()) << c.key;
  }

  // Each icon key gives the icon of its own type and of no other.
  copyIntoFolder(kResources + "popup.ico", "any.ico");
  const char* const iconKeys[kTaskTypeCount] = {
      "Tickwarden.icons.popup:",   "Tickwarden.icons.run:",     "Tickwarden.icons.logoff:",
      "Tickwarden.icons.restart:", "Tickwarden.icons.suspend:", "Tickwarden.icons.shutdown:"};
  for (int type = 0; type < kTaskTypeCount; ++type) {
    SCOPED_TRACE(::testing::Message() << "type " << type);
    DeleteSetting(environment().settingsFilePath.c_str(), "*");
    setSetting(iconKeys[type], "any.ico");
    configure();
    for (int other = 0; other < kTaskTypeCount; ++other)
      EXPECT_EQ(other == type, static_cast<bool>(drawingResources().typeIcons[other]))
          << iconKeys[type] << " gave the icon of type " << other;
  }
  EXPECT_TRUE(messageBoxCalls().empty());
}

TEST_F(SettingsTest, ConfigureReloadsTasksKeepingSelectionAndScroll) {
  const char* file = environment().taskFilePath.c_str();
  WriteInt(file, "Tickwarden.taskCount:", 2);
  WriteString(file, "Tickwarden.task[0].text:", "first");
  WriteString(file, "Tickwarden.task[1].text:", "second");
  TaskBook& book = taskBook();
  book.select(5);
  book.scrollTo(4);
  configure();
  configure();
  EXPECT_EQ(2, book.tasks().count());
  EXPECT_EQ(5, book.selectedIndex());
  EXPECT_EQ(4, book.scrollOffset());
}

TEST_F(SettingsTest, FormatIsCutToItsFieldLength) {
  const struct {
    size_t length;
    size_t kept;
  } cases[] = {{0, 0}, {99, 99}, {100, 99}, {300, 99}};
  for (const auto& c : cases) {
    std::string format;
    for (size_t i = 0; i < c.length; ++i)
      format += static_cast<char>('a' + i % 26);
    setSetting("Tickwarden.format:", format.c_str());
    configure();
    EXPECT_EQ(format.substr(0, c.kept), currentSettings().format) << c.length;
  }
}

// An empty or unreadable value is no countdown, as a missing key is; one
// above ten minutes is ten minutes.
TEST_F(SettingsTest, PowerWarningSecondsAsTheFileHoldsThem) {
  const struct {
    const char* value;
    int seconds;
  } cases[] = {{"", 0}, {"soon", 0}, {"0", 0}, {"-30", 0}, {"5", 5}, {"600", 600}, {"900", 600}};
  for (const auto& c : cases) {
    setSetting("Tickwarden.powerWarningSeconds:", c.value);
    configure();
    EXPECT_EQ(c.seconds, powerWarningSeconds(currentSettings())) << c.value;
  }
  EXPECT_TRUE(messageBoxCalls().empty());
}

TEST_F(SettingsTest, TitleHeightFromFontAndRowHeightFromWidestIcon) {
  copyIntoFolder(kResources + "popup.ico", "popup.ico");
  copyIntoFolder(kFixtures + "wide32.ico", "wide32.ico");
  const struct {
    const char* popupIcon;
    const char* shutdownIcon;
    int rowHeight;
  } cases[] = {
      {nullptr, nullptr, 14},
      {"popup.ico", nullptr, 16},
      {"popup.ico", "wide32.ico", 32},
      {nullptr, "wide32.ico", 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "popup icon " << (c.popupIcon ? c.popupIcon : "none") << ", shutdown icon "
                 << (c.shutdownIcon ? c.shutdownIcon : "none"));
    DeleteSetting(environment().settingsFilePath.c_str(), "*");
    if (c.popupIcon)
      setSetting("Tickwarden.icons.popup:", c.popupIcon);
    if (c.shutdownIcon)
      setSetting("Tickwarden.icons.shutdown:", c.shutdownIcon);
    configure();
    const DrawingResources& s = drawingResources();
    // The host's default style font is 12 pixels high.
    EXPECT_EQ(12, logicalHeight(s.pluginFont.get()));
    EXPECT_EQ(14, s.titleHeight);
    EXPECT_EQ(c.rowHeight, s.rowHeight)
        << (c.popupIcon ? c.popupIcon : "-") << " " << (c.shutdownIcon ? c.shutdownIcon : "-");
    EXPECT_EQ(c.popupIcon != nullptr, static_cast<bool>(s.typeIcons[PopupWindow]));
    EXPECT_EQ(c.shutdownIcon != nullptr, static_cast<bool>(s.typeIcons[Shutdown]));
  }
  EXPECT_TRUE(messageBoxCalls().empty());
}

TEST_F(SettingsTest, MissingIconShowsItsPathAtEveryConfigure) {
  setSetting("Tickwarden.icons.run:", "icons\\missing.ico");
  environment().hostWindow = reinterpret_cast<HWND>(0x1234);
  configure();
  configure();
  ASSERT_EQ(2u, messageBoxCalls().size());
  for (const MessageBoxCall& call : messageBoxCalls())
    EXPECT_TRUE(isErrorBox(call, "Cannot load icon", reinterpret_cast<HWND>(0x1234),
                           folder_ + "icons\\missing.ico"));
  EXPECT_FALSE(drawingResources().typeIcons[RunProgram]);
  EXPECT_EQ(drawingResources().titleHeight, drawingResources().rowHeight);
}

TEST_F(SettingsTest, IconPathTooLongFailsLikeAMissingFile) {
  const std::string name(300 - folder_.size(), 'n');
  EXPECT_EQ(nullptr, loadIcon(name.c_str()));
  ASSERT_EQ(1u, messageBoxCalls().size());
  EXPECT_EQ(folder_ + name, messageBoxCalls()[0].text);
  EXPECT_EQ(nullptr, loadIcon(nullptr));
  EXPECT_EQ(1u, messageBoxCalls().size());
}

TEST_F(SettingsTest, ReconfigureHandsTheNewFontToLiveEditControls) {
  configure();
  ASSERT_TRUE(createPopupWindow());
  ASSERT_TRUE(createTaskWindow());
  const DrawingResources& s = drawingResources();
  const HWND messageEdit = popupWindowState().messageEdit;
  const HWND textEdit = taskWindowControls().textEdit;
  const HFONT first = s.pluginFont.get();
  configure();
  const HFONT second = s.pluginFont.get();
  ASSERT_NE(first, second);
  // The controls draw with the first font until the windows are refreshed.
  LOGFONTA kept{};
  EXPECT_EQ(static_cast<int>(sizeof kept), GetObjectA(first, sizeof kept, &kept));
  refreshAllWindows();
  EXPECT_EQ(second, reinterpret_cast<HFONT>(SendMessageA(messageEdit, WM_GETFONT, 0, 0)));
  EXPECT_EQ(second, reinterpret_cast<HFONT>(SendMessageA(textEdit, WM_GETFONT, 0, 0)));
  // The first font was released once nothing used it.
  LOGFONTA gone{};
  EXPECT_EQ(0, GetObjectA(first, sizeof gone, &gone));
}

TEST_F(SettingsTest, GdiObjectsStayConstantOver1000Reconfigures) {
  copyIntoFolder(kResources + "popup.ico", "popup.ico");
  copyIntoFolder(kFixtures + "wide32.ico", "wide32.ico");
  setSetting("Tickwarden.icons.popup:", "popup.ico");
  setSetting("Tickwarden.icons.restart:", "wide32.ico");
  setSetting("Tickwarden.sctEnabled:", "true");
  configure();
  ASSERT_TRUE(createPopupWindow());
  showPopupMessage("counting");
  pumpMessages();
  configure();
  refreshAllWindows();
  pumpMessages();

  const int before = liveGdiObjects();
  for (int i = 0; i < 1000; ++i) {
    configure();
    if (i % 100 == 0) {
      refreshAllWindows();
      pumpMessages();
    }
  }
  refreshAllWindows();
  pumpMessages();
  EXPECT_GT(before, 0);
  EXPECT_EQ(before, liveGdiObjects());
  EXPECT_TRUE(drawingResources().typeIcons[Restart]);
}

}  // namespace
