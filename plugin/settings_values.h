// Every value of the settings file, and the one table of their keys: which
// field each fills, how the host reads it and its default. Reading the file,
// "settings.write" and the defaults of a new Settings and of new WindowPlaces
// all follow the table.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <variant>

#include "model/overdue_tasks.h"
#include "model/popup_notice.h"
#include "model/snooze.h"

// The longest row format that is used; a longer one is cut there. Settings
// files have always been read that way, so a file keeps showing the rows it
// showed before.
constexpr size_t kMaxFormatLength = 99;
// Longer than every word the missedTasks value may be, so that a cut never
// makes a word of a longer value.
constexpr size_t kMaxModeLength = 99;
// Longer than every path the platform can open, so that a long sound path is
// never cut to the name of some other file.
constexpr size_t kMaxSoundLength = 32767;
// Whole, so that a cut never makes other choices of a longer list.
constexpr size_t kMaxSnoozeChoicesLength = 32767;

struct Margins {
  int left{};
  int top{};
  int right{};
  int bottom{};
};

// Where the windows stand and how big the list window is: the values that
// moving and sizing the windows change and "settings.write" writes back.
// Storage reads them; windows/window_places holds them. New WindowPlaces hold
// the defaults of kSettingKeys.
struct WindowPlaces {
  WindowPlaces();

  int listX{};
  int listY{};
  int listWidth{};
  int listHeight{};
  int taskWindowX{};
  int taskWindowY{};
  int popupWindowX{};
  int popupWindowY{};
};

// A new Settings holds the defaults of kSettingKeys; the settings file then
// replaces them at every configure.
struct Settings {
  Settings();

  bool alphaEnabled{};
  int alphaValue{};
  bool sctEnabled{};
  COLORREF sctColor{};
  bool alwaysOnTop{};
  bool pluginToggle{};
  Margins margin;
  COLORREF listBackgroundColor{};
  std::string format;  // at most kMaxFormatLength characters
  bool autoDelete{};
  // As written: missedTasksMode(), snoozeMinutes(), popupSoundChoice() and
  // popupRepeatMinutes() read them.
  std::string missedTasks;
  int snoozeMinutesValue{};
  std::string popupSound;
  int popupRepeatMinutesValue{};
  // As written: powerWarningSeconds() reads it.
  int powerWarningSecondsValue{};

  // As written: snoozeChoices() reads it.
  std::string snoozeChoicesValue;
};

// What the check does with a task whose minute passed unchecked.
MissedTasksMode missedTasksMode(const Settings& settings);
// The snooze of the popup window in minutes, 1 to 1440; 0 when it has none.
int snoozeMinutes(const Settings& settings);
// What a popup plays as the setting names it (a file as written, not yet
// looked for).
PopupSound popupSoundChoice(const Settings& settings);
// How often an unanswered popup plays again, 1 to 60 minutes; 0 for never.
int popupRepeatMinutes(const Settings& settings);
// The countdown before a logoff, restart, shutdown or suspend, 1 to 600
// seconds; 0 for none (the action runs at its minute).
int powerWarningSeconds(const Settings& settings);

// The choices of the Snooze button's menu; none when the key is missing,
// empty or cannot be read (unreadable then names the first bad item).
SnoozeChoices snoozeChoices(const Settings& settings);

// The kinds of value, each with the field it fills and its default. The kind
// names the host's reader: ReadInt, ReadInt into a side of the margins,
// ReadBool, ReadColor (with the default as "#RRGGBB" text) or ReadString; a
// place is read with ReadInt into WindowPlaces, and it alone is written back.
struct PlaceSetting {
  int WindowPlaces::*field;
  int fallback;
};
struct IntegerSetting {
  int Settings::*field;
  int fallback;
};
struct MarginSetting {
  int Margins::*side;
  int fallback;
};
struct FlagSetting {
  bool Settings::*field;
  bool fallback;
};
struct ColourSetting {
  COLORREF Settings::*field;
  COLORREF fallback;
};
struct TextSetting {
  std::string Settings::*field;
  const char* fallback;
  size_t maxLength;
};
using SettingValue = std::variant<PlaceSetting, IntegerSetting, MarginSetting, FlagSetting,
                                  ColourSetting, TextSetting>;

struct SettingKey {
  const char* key;
  SettingValue value;
};

// In the order in which they are read; "settings.write" writes the places in
// this order too.
inline constexpr SettingKey kSettingKeys[] = {
    {"Tickwarden.x:", PlaceSetting{&WindowPlaces::listX, 100}},
    {"Tickwarden.y:", PlaceSetting{&WindowPlaces::listY, 100}},
    {"Tickwarden.width:", PlaceSetting{&WindowPlaces::listWidth, 200}},
    {"Tickwarden.height:", PlaceSetting{&WindowPlaces::listHeight, 100}},
    {"Tickwarden.alphaEnabled:", FlagSetting{&Settings::alphaEnabled, false}},
    {"Tickwarden.alphaValue:", IntegerSetting{&Settings::alphaValue, 100}},
    {"Tickwarden.sctEnabled:", FlagSetting{&Settings::sctEnabled, false}},
    {"Tickwarden.sctColor:", ColourSetting{&Settings::sctColor, RGB(255, 255, 255)}},
    {"Tickwarden.alwaysOnTop:", FlagSetting{&Settings::alwaysOnTop, false}},
    {"Tickwarden.pluginToggle:", FlagSetting{&Settings::pluginToggle, false}},
    {"Tickwarden.margin.left:", MarginSetting{&Margins::left, 10}},
    {"Tickwarden.margin.top:", MarginSetting{&Margins::top, 10}},
    {"Tickwarden.margin.right:", MarginSetting{&Margins::right, 10}},
    {"Tickwarden.margin.bottom:", MarginSetting{&Margins::bottom, 10}},
    {"Tickwarden.listBackgroundColor:",
     ColourSetting{&Settings::listBackgroundColor, RGB(0, 0, 0)}},
    {"Tickwarden.format:", TextSetting{&Settings::format, "$t", kMaxFormatLength}},
    {"Tickwarden.autoDelete:", FlagSetting{&Settings::autoDelete, false}},
    {"Tickwarden.taskWindow.x:", PlaceSetting{&WindowPlaces::taskWindowX, 100}},
    {"Tickwarden.taskWindow.y:", PlaceSetting{&WindowPlaces::taskWindowY, 100}},
    {"Tickwarden.popupWindow.x:", PlaceSetting{&WindowPlaces::popupWindowX, 100}},
    {"Tickwarden.popupWindow.y:", PlaceSetting{&WindowPlaces::popupWindowY, 100}},
    {"Tickwarden.missedTasks:", TextSetting{&Settings::missedTasks, "skip", kMaxModeLength}},
    {"Tickwarden.snoozeMinutes:", IntegerSetting{&Settings::snoozeMinutesValue, 0}},
    {"Tickwarden.popupSound:", TextSetting{&Settings::popupSound, "", kMaxSoundLength}},
    {"Tickwarden.popupRepeatMinutes:", IntegerSetting{&Settings::popupRepeatMinutesValue, 0}},
    {"Tickwarden.powerWarningSeconds:", IntegerSetting{&Settings::powerWarningSecondsValue, 0}},

    {"Tickwarden.snoozeChoices:",
     TextSetting{&Settings::snoozeChoicesValue, "", kMaxSnoozeChoicesLength}},
};
