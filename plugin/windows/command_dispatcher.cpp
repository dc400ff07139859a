#include "windows/command_dispatcher.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform.h"
#include "plugin_info.h"
#include "plugin_state.h"
#include "storage/settings.h"
#include "storage/task_file.h"
#include "ui/window_class.h"
#include "windows/list_window.h"
#include "windows/popup_snooze.h"
#include "windows/schedule_commands.h"
#include "windows/task_window.h"

namespace {

constexpr const char* kPrefix = "@Tickwarden.";
constexpr const char* kTaskArea = "task.";

bool startsWith(const char* text, const char* keyword) {
  return std::strncmp(text, keyword, std::strlen(keyword)) == 0;
}

// What follows a keyword.
enum class Argument {
  // Nothing: the tests of later keywords go on at the same place.
  None,
  // The rest of the command, right after the keyword ("type.3").
  Rest,
  // The rest of the command after one separator character, whatever it is
  // ("text Buy milk"); none when the command ends right after the keyword.
  RestAfterSeparator,
};

// A keyword's action gets the list window and the argument, or null for a
// keyword without one and for a missing argument. It returns false when it
// refused the command: nothing else happens then, not even the ordering and
// saving that follow every other command of the area "task.".
using CommandAction = bool (*)(HWND window, const char* argument);

struct Command {
  const char* keyword;
  Argument argument;
  CommandAction action;
};

const char* argumentOf(const Command& command, const char* cursor) {
  const char* afterKeyword = cursor + std::strlen(command.keyword);
  switch (command.argument) {
    case Argument::Rest:
      return afterKeyword;
    case Argument::RestAfterSeparator:
      return *afterKeyword ? afterKeyword + 1 : nullptr;
    case Argument::None:
      break;
  }
  return nullptr;
}

enum class Outcome {
  // No keyword with an argument matched: later keywords may follow.
  RestFree,
  // A keyword with an argument took the rest of the command.
  RestTaken,
  // An action refused the command.
  Refused,
};

// Runs every command of the table whose keyword begins the cursor, in table
// order. A command that takes an argument owns the rest of the string, so no
// later keyword is tested.
template <size_t count>
Outcome runCommands(const Command (&table)[count], HWND window, const char* cursor) {
  for (const Command& command : table) {
    if (!startsWith(cursor, command.keyword))
      continue;
    if (!command.action(window, argumentOf(command, cursor)))
      return Outcome::Refused;
    if (command.argument != Argument::None)
      return Outcome::RestTaken;
  }
  return Outcome::RestFree;
}

// The task that the task commands act on; null when none is selected, also
// when the index is left over from a longer list.
Task* selectedTask() {
  PluginState& s = pluginState();
  return hasSelectedTask() ? &s.tasks.at(s.selectedIndex) : nullptr;
}

bool showTaskWindowCommand(HWND, const char*) {
  showTaskWindow();
  return true;
}

bool toggleSelectedTask(HWND, const char*) {
  if (Task* task = selectedTask())
    task->setActive(!task->active());
  return true;
}

bool setSelectedType(HWND, const char* number) {
  if (Task* task = selectedTask())
    task->setType(static_cast<int16_t>(std::atoi(number)));
  return true;
}

bool setSelectedText(HWND, const char* text) {
  Task* task = selectedTask();
  if (task && text)
    task->setText(text);
  return true;
}

template <void (Task::*setter)(int32_t)>
bool setSelectedNumber(HWND, const char* number) {
  Task* task = selectedTask();
  if (task && number)
    (task->*setter)(std::atoi(number));
  return true;
}

bool createTask(HWND, const char*) {
  PluginState& s = pluginState();
  SYSTEMTIME now;
  platform().getLocalTime(&now);
  s.selectedIndex = s.tasks.append(Task(false, PopupWindow, now.wHour, now.wMinute, now.wDay,
                                        now.wMonth, now.wYear, "", "", ""));
  fillTaskWindow();
  showTaskWindow();
  return true;
}

bool deleteSelectedTask(HWND, const char*) {
  if (!hasSelectedTask())
    return true;
  PluginState& s = pluginState();
  s.tasks.erase(s.selectedIndex);
  s.selectedIndex = -1;
  // Keep the last task on screen, or go back to the top of an empty list.
  while (s.scrollOffset > s.tasks.count() - 1 && s.scrollOffset > 0)
    --s.scrollOffset;
  hideTaskWindow();
  return true;
}

bool deleteAllTasks(HWND window, const char*) {
  PluginState& s = pluginState();
  if (platform().messageBox(window, "Do you really want to delete all tasks?", "Question",
                            MB_YESNO | MB_ICONQUESTION) != IDYES)
    return true;
  s.tasks.clear();
  s.selectedIndex = -1;
  s.scrollOffset = 0;
  hideTaskWindow();
  return true;
}

// True when the list holds the most tasks it may, which one box then says.
bool listIsFull() {
  if (pluginState().tasks.count() < kMaxTaskCount)
    return false;
  const std::string text = "The task list holds " + std::to_string(kMaxTaskCount) +
                           " tasks, the most it may hold; no new task was made.";
  showErrorBox(text.c_str());
  return true;
}

bool setSelectedRule(HWND, const char* word) {
  setSelectedTaskRule(word);
  return true;
}

// Refused on a full list and when the line cannot be read.
bool addTaskFromLine(HWND, const char* line) {
  if (listIsFull())
    return false;
  // The box shows the command as senders write it, with a blank after "add".
  std::string command = std::string(kPrefix) + kTaskArea + "add";
  if (line)
    command += std::string(" ") + line;
  return addScheduledTask(command.c_str(), line);
}

// The keywords of the area "task.", tested in this order against the rest of
// the command after "task.".
const Command kTaskCommands[] = {
    {"edit", Argument::None, showTaskWindowCommand},
    {"active", Argument::None, toggleSelectedTask},
    {"type.", Argument::Rest, setSelectedType},
    {"text", Argument::RestAfterSeparator, setSelectedText},
    {"time&date.hour", Argument::RestAfterSeparator, setSelectedNumber<&Task::setHour>},
    {"time&date.minute", Argument::RestAfterSeparator, setSelectedNumber<&Task::setMinute>},
    {"time&date.day", Argument::RestAfterSeparator, setSelectedNumber<&Task::setDay>},
    {"time&date.month", Argument::RestAfterSeparator, setSelectedNumber<&Task::setMonth>},
    {"time&date.year", Argument::RestAfterSeparator, setSelectedNumber<&Task::setYear>},
    {"new", Argument::None, createTask},
    {"delete", Argument::None, deleteSelectedTask},
    {"delall", Argument::None, deleteAllTasks},
    {"repeat", Argument::RestAfterSeparator, setSelectedRule},
    {"add", Argument::RestAfterSeparator, addTaskFromLine},
};

bool readSettingsCommand(HWND window, const char*) {
  configure();
  applyPlacement(window);
  return true;
}

bool writeSettingsCommand(HWND, const char*) {
  writeWindowPlaces();
  return true;
}

bool editSettings(HWND window, const char*) {
  platform().shellExecute(window, "open", "notepad.exe", pluginState().settingsFilePath.c_str(),
                          nullptr, SW_SHOWNORMAL);
  return true;
}

bool snoozeCommand(HWND, const char*) {
  snoozeShownReminder();
  return true;
}

bool showAboutBox(HWND window, const char*) {
  const std::string text = std::string("Tickwarden " TICKWARDEN_VERSION "\ncreated by ") +
                           pluginInfoText(kInfoAuthor) + "\n" + pluginInfoText(kInfoLink);
  platform().messageBox(window, text.c_str(), "About", MB_ICONINFORMATION | MB_TOPMOST);
  return true;
}

// The keywords right after "@Tickwarden.", tested in this order. They are
// tested after a "task." command too, against the rest after "task.", unless
// a task keyword with an argument took the rest: "@Tickwarden.task.about"
// orders and saves the list and then shows the About box. Commands have
// always been read that way, and senders may rely on it.
const Command kGeneralCommands[] = {
    {"settings.read", Argument::None, readSettingsCommand},
    {"settings.write", Argument::None, writeSettingsCommand},
    {"settings.edit", Argument::None, editSettings},
    {"about", Argument::None, showAboutBox},
    {"popup.snooze", Argument::None, snoozeCommand},
};

// "new" on a full list: the list cannot grow, and the command changes nothing
// else either, not even the order of the list or the task file.
bool refusesNewTask(const char* cursor) {
  return startsWith(cursor, "new") && listIsFull();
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
    const Outcome outcome = runCommands(kTaskCommands, window, cursor);
    if (outcome == Outcome::Refused)
      return;
    restTaken = outcome == Outcome::RestTaken;
    // Also when no keyword matched and when "delall" was declined.
    s.tasks.orderTasks(s.selectedIndex);
    saveTasks();
  }
  if (!restTaken)
    runCommands(kGeneralCommands, window, cursor);
  refreshList();
}
