/*
 * Ties the keywords for the settings, the About box, the popup's snooze and the history to small
 * handlers, tried through the shared command table. The handlers keep no state of their own and
 * pass the work on to other modules or the platform. Each returns true even when that work changed
 * nothing, and runGeneralCommands drops the outcome.
 */
#include "commands/general_commands.h"

#include <string>

#include "commands/command_names.h"
#include "commands/command_table.h"
#include "commands/popup_snooze.h"
#include "commands/reconfigure.h"
#include "platform.h"
#include "plugin_environment.h"
#include "plugin_info.h"
#include "storage/settings.h"
#include "storage/task_history.h"
#include "windows/window_places.h"

namespace {

bool readSettingsCommand(HWND window, const char*) {
  reconfigure(window);
  return true;
}

// Saves the windows' places as they stand now; no other setting is handed over.
bool writeSettingsCommand(HWND, const char*) {
  writeWindowPlaces(windowPlaces());
  return true;
}

bool editSettings(HWND window, const char*) {
  platform().shellExecute(window, "open", "notepad.exe", environment().settingsFilePath.c_str(),
                          nullptr, SW_SHOWNORMAL);
  return true;
}

// Opens the history in notepad, as editSettings opens the settings file.
bool openHistory(HWND window, const char*) {
  platform().shellExecute(window, "open", "notepad.exe", historyFilePath().c_str(), nullptr,
                          SW_SHOWNORMAL);
  return true;
}

// A null or blank argument snoozes by the setting; an unreadable one gets its error box from
// snoozeByCommand, and the handler still returns true.
bool snoozeCommand(HWND, const char* argument) {
  snoozeByCommand(argument);
  return true;
}

bool showAboutBox(HWND window, const char*) {
  const std::string text = std::string("Tickwarden " TICKWARDEN_VERSION "\ncreated by ") +
                           pluginInfoText(kInfoAuthor) + "\n" + pluginInfoText(kInfoLink);
  platform().messageBox(window, text.c_str(), "About", MB_ICONINFORMATION | MB_TOPMOST);
  return true;
}

// Tested in this order.
const Command kGeneralCommands[] = {
    {kSettingsReadKeyword, Argument::None, readSettingsCommand},
    {kSettingsWriteKeyword, Argument::None, writeSettingsCommand},
    {kSettingsEditKeyword, Argument::None, editSettings},
    {kAboutKeyword, Argument::None, showAboutBox},
    {kPopupSnoozeKeyword, Argument::RestAfterSeparator, snoozeCommand},
    {kHistoryKeyword, Argument::None, openHistory},
};

}  // namespace

void runGeneralCommands(HWND window, const char* cursor) {
  runCommands(kGeneralCommands, window, cursor);
}
