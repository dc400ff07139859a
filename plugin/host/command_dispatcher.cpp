#include "host/command_dispatcher.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "host_api.h"
#include "host/lifecycle.h"
#include "host/schedule_commands.h"
#include "platform.h"
#include "plugin_state.h"
#include "storage/settings.h"
#include "storage/task_file.h"
#include "windows/list_window.h"
#include "window_class.h"
#include "windows/task_window.h"

namespace {

constexpr const char* kPrefix = "@Tickwarden.";
constexpr const char* kTaskArea = "task.";

bool startsWith(const char* text, const char* keyword) {
  return std::strncmp(text, keyword, std::strlen(keyword)) == 0;
}

// The argument of a keyword that is followed by one separator character, or
// null when the command ends right after the keyword.
const char* argumentAfterSeparator(const char* cursor, const char* keyword) {
  const char* afterKeyword = cursor + std::strlen(keyword);
  return *afterKeyword ? afterKeyword + 1 : nullptr;
}

void createTask() {
  PluginState& s = pluginState();
  SYSTEMTIME now;
  platform().getLocalTime(&now);
  s.selectedIndex = s.tasks.append(Task(false, PopupWindow, now.wHour, now.wMinute, now.wDay,
                                        now.wMonth, now.wYear, "", "", ""));
  fillTaskWindow();
  ShowWindow(s.taskWindow, SW_SHOW);
}

void deleteSelectedTask() {
  PluginState& s = pluginState();
  s.tasks.erase(s.selectedIndex);
  s.selectedIndex = -1;
  // Keep the last task on screen, or go back to the top of an empty list.
  while (s.scrollOffset > s.tasks.count() - 1 && s.scrollOffset > 0)
    --s.scrollOffset;
  ShowWindow(s.taskWindow, SW_HIDE);
}

void deleteAllTasks(HWND window) {
  PluginState& s = pluginState();
  if (platform().messageBox(window, "Do you really want to delete all tasks?", "Question",
                            MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  s.tasks.clear();
  s.selectedIndex = -1;
  s.scrollOffset = 0;
  ShowWindow(s.taskWindow, SW_HIDE);
}

using NumberSetter = void (Task::*)(int32_t);

struct TimeKeyword {
  const char* keyword;
  NumberSetter setter;
};

const TimeKeyword kTimeKeywords[] = {
    {"time&date.hour", &Task::setHour}, {"time&date.minute", &Task::setMinute},
    {"time&date.day", &Task::setDay},   {"time&date.month", &Task::setMonth},
    {"time&date.year", &Task::setYear},
};

// Runs a sub-command that takes an argument. Such a command owns the rest of
// the string, so the caller tests no later keyword; returns true when one matched.
bool runArgumentCommand(const char* cursor) {
  PluginState& s = pluginState();
  const bool selected = hasSelectedTask();
  if (startsWith(cursor, "type.")) {
    if (selected)
      s.tasks.at(s.selectedIndex).setType(static_cast<int16_t>(std::atoi(cursor + 5)));
    return true;
  }
  if (startsWith(cursor, "text")) {
    const char* text = argumentAfterSeparator(cursor, "text");
    if (selected && text)
      s.tasks.at(s.selectedIndex).setText(text);
    return true;
  }
  if (startsWith(cursor, "repeat")) {
    setSelectedTaskRule(argumentAfterSeparator(cursor, "repeat"));
    return true;
  }
  for (const TimeKeyword& time : kTimeKeywords) {
    if (!startsWith(cursor, time.keyword))
      continue;
    const char* number = argumentAfterSeparator(cursor, time.keyword);
    if (selected && number)
      (s.tasks.at(s.selectedIndex).*time.setter)(std::atoi(number));
    return true;
  }
  return false;
}

// "new" on a full list: the list cannot grow, and the command changes nothing
// else either, not even the order of the list or the task file.
bool refusesNewTask(const char* cursor) {
  if (!startsWith(cursor, "new") || pluginState().tasks.count() < kMaxTaskCount)
    return false;
  const std::string text = "The task list holds " + std::to_string(kMaxTaskCount) +
                           " tasks, the most it may hold; no new task was made.";
  showErrorBox(text.c_str());
  return true;
}

// The sub-commands of the area "task."; returns true when the rest of the
// command was taken as an argument.
bool runTaskCommand(HWND window, const char* cursor) {
  PluginState& s = pluginState();
  if (startsWith(cursor, "edit"))
    ShowWindow(s.taskWindow, SW_SHOW);
  if (startsWith(cursor, "active") && hasSelectedTask()) {
    Task& task = s.tasks.at(s.selectedIndex);
    task.setActive(!task.active());
  }
  if (runArgumentCommand(cursor))
    return true;
  if (startsWith(cursor, "new"))
    createTask();
  if (startsWith(cursor, "delete") && hasSelectedTask())
    deleteSelectedTask();
  if (startsWith(cursor, "delall"))
    deleteAllTasks(window);
  return false;
}

void writeWindowPlaces() {
  const PluginState& s = pluginState();
  if (s.settingsFilePath.empty())
    return;
  const char* file = s.settingsFilePath.c_str();
  const Settings& settings = s.settings;
  WriteInt(file, "Tickwarden.x:", settings.x);
  WriteInt(file, "Tickwarden.y:", settings.y);
  WriteInt(file, "Tickwarden.width:", settings.width);
  WriteInt(file, "Tickwarden.height:", settings.height);
  WriteInt(file, "Tickwarden.taskWindow.x:", settings.taskWindowX);
  WriteInt(file, "Tickwarden.taskWindow.y:", settings.taskWindowY);
  WriteInt(file, "Tickwarden.popupWindow.x:", settings.popupWindowX);
  WriteInt(file, "Tickwarden.popupWindow.y:", settings.popupWindowY);
}

void showAboutBox(HWND window) {
  const std::string text = std::string("Tickwarden " TICKWARDEN_VERSION "\ncreated by ") +
                           pluginInfoText(3) + "\n" + pluginInfoText(5);
  platform().messageBox(window, text.c_str(), "About", MB_ICONINFORMATION | MB_TOPMOST);
}

void runSettingsCommand(HWND window, const char* cursor) {
  if (startsWith(cursor, "settings.read")) {
    configure();
    applyPlacement(window);
  }
  if (startsWith(cursor, "settings.write"))
    writeWindowPlaces();
  if (startsWith(cursor, "settings.edit"))
    platform().shellExecute(window, "open", "notepad.exe", pluginState().settingsFilePath.c_str(),
                            nullptr, SW_SHOWNORMAL);
  if (startsWith(cursor, "about"))
    showAboutBox(window);
}

}  // namespace

void dispatchCommand(HWND window, const char* command) {
  if (!command)
    return;
  PluginState& s = pluginState();
  if (std::strcmp(command, "@BBShowPlugins") == 0)
    ShowWindow(window, SW_SHOW);
  if (std::strcmp(command, "@BBHidePlugins") == 0 && s.settings.pluginToggle)
    ShowWindow(window, SW_HIDE);
  if (!startsWith(command, kPrefix))
    return;

  const char* cursor = command + std::strlen(kPrefix);
  bool restTaken = false;
  if (startsWith(cursor, kTaskArea)) {
    cursor += std::strlen(kTaskArea);
    if (refusesNewTask(cursor))
      return;
    // "add" owns the rest of the command; one that adds nothing changes nothing.
    if (startsWith(cursor, "add") &&
        !addScheduledTask(command, argumentAfterSeparator(cursor, "add")))
      return;
    restTaken = startsWith(cursor, "add") || runTaskCommand(window, cursor);
    s.tasks.orderTasks(s.selectedIndex);
    saveTasks();
  }
  if (!restTaken)
    runSettingsCommand(window, cursor);
  refreshList();
}
