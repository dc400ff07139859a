// The plug-in's commands as senders write them: "@Tickwarden." and a
// keyword, or "@Tickwarden.task." and a task keyword. The dispatcher tests
// these keywords and the context menu sends these commands, so that a menu
// item and the command it stands for cannot differ.
#pragma once

#include <string>

#include "model/repeat_rule.h"

constexpr char kCommandPrefix[] = "@Tickwarden.";
// The area of the commands that change tasks.
constexpr char kTaskArea[] = "task.";

// The task keywords, after "@Tickwarden.task.".
constexpr char kEditKeyword[] = "edit";
constexpr char kActiveKeyword[] = "active";
constexpr char kTypeKeyword[] = "type.";
constexpr char kTextKeyword[] = "text";
constexpr char kHourKeyword[] = "time&date.hour";
constexpr char kMinuteKeyword[] = "time&date.minute";
constexpr char kDayKeyword[] = "time&date.day";
constexpr char kMonthKeyword[] = "time&date.month";
constexpr char kYearKeyword[] = "time&date.year";
constexpr char kNewKeyword[] = "new";
constexpr char kDeleteKeyword[] = "delete";
constexpr char kDeleteAllKeyword[] = "delall";
constexpr char kRepeatKeyword[] = "repeat";
// What a number item of the Repeat menu adds to "repeat" for its unit:
// "repeat.days N".
constexpr char kRepeatCountMark[] = ".";
constexpr char kAddKeyword[] = "add";
constexpr char kSelectKeyword[] = "select";
constexpr char kUndoKeyword[] = "undo";

constexpr char kExportKeyword[] = "export";
constexpr char kImportKeyword[] = "import";

// The other keywords, right after "@Tickwarden.".
constexpr char kSettingsReadKeyword[] = "settings.read";
constexpr char kSettingsWriteKeyword[] = "settings.write";
constexpr char kSettingsEditKeyword[] = "settings.edit";
constexpr char kAboutKeyword[] = "about";
constexpr char kPopupSnoozeKeyword[] = "popup.snooze";
constexpr char kHistoryKeyword[] = "history";

// "@Tickwarden.task." and the keyword.
inline std::string taskCommand(const char* keyword) {
  return std::string(kCommandPrefix) + kTaskArea + keyword;
}
// What the Repeat menu's number item of a unit adds to "repeat": ".days".
inline std::string repeatCountSuffix(const EveryUnit& unit) {
  return std::string(kRepeatCountMark) + unit.many;
}
// The keyword of the Repeat menu's number item of a unit: "repeat.days".
inline std::string repeatCountKeyword(const EveryUnit& unit) {
  return kRepeatKeyword + repeatCountSuffix(unit);
}
// "@Tickwarden." and the keyword.
inline std::string pluginCommand(const char* keyword) {
  return std::string(kCommandPrefix) + keyword;
}
