#include "commands/task_commands.h"

#include <cstdlib>
#include <string>

#include "book/task_book.h"
#include "clock.h"
#include "commands/calendar_commands.h"
#include "commands/command_names.h"
#include "commands/schedule_commands.h"
#include "commands/task_select.h"
#include "model/repeat_rule.h"
#include "platform.h"
#include "windows/task_window.h"

namespace {

constexpr char kNoNewTask[] = "no new task was made";

bool showTaskWindowCommand(HWND, const char*) {
  showTaskWindow();
  return true;
}

bool toggleSelectedTask(HWND, const char*) {
  if (Task* task = taskBook().editSelectedTask())
    task->setActive(!task->active());
  return true;
}

bool setSelectedType(HWND, const char* number) {
  if (Task* task = taskBook().editSelectedTask())
    task->setType(static_cast<int16_t>(std::atoi(number)));
  return true;
}

bool setSelectedText(HWND, const char* text) {
  if (!text)
    return true;
  if (Task* task = taskBook().editSelectedTask())
    task->setText(text);
  return true;
}

template <void (Task::*setter)(int32_t)>
bool setSelectedNumber(HWND, const char* number) {
  if (!number)
    return true;
  if (Task* task = taskBook().editSelectedTask())
    (task->*setter)(std::atoi(number));
  return true;
}

bool createTask(HWND, const char*) {
  TaskBook& book = taskBook();
  book.select(book.add(Task(false, PopupWindow, localNow().minute, "", "", "")));
  fillTaskWindow();
  showTaskWindow();
  return true;
}

bool deleteSelectedTask(HWND, const char*) {
  TaskBook& book = taskBook();
  if (!book.hasSelection())
    return true;
  book.remove(book.selectedIndex());
  // Keep the last task on screen, or go back to the top of an empty list.
  int offset = book.scrollOffset();
  while (offset > book.tasks().count() - 1 && offset > 0)
    --offset;
  book.scrollTo(offset);
  hideTaskWindow();
  return true;
}

bool deleteAllTasks(HWND window, const char*) {
  if (platform().messageBox(window, "Do you really want to delete all tasks?", "Question",
                            MB_YESNO | MB_ICONQUESTION) != IDYES)
    return true;
  taskBook().clear();
  hideTaskWindow();
  return true;
}

// The argument after one separator character, whatever it is; null when
// the command ends.
const char* afterSeparator(const char* text) {
  return *text ? text + 1 : nullptr;
}

// "repeat RULE": refused when the word names no rule.
bool setSelectedRule(const char* word) {
  std::string command = taskCommand(kRepeatKeyword);
  if (word)
    command += std::string(" ") + word;
  return setSelectedTaskRule(command.c_str(), word);
}

// "repeat.days N" and the like: refused when N makes no rule.
bool setSelectedCount(const EveryUnit& unit, const char* count) {
  std::string command = taskCommand(repeatCountKeyword(unit).c_str());
  if (count)
    command += std::string(" ") + count;
  return setSelectedTaskEvery(command.c_str(), unit, count);
}

// What follows "repeat": the unit of one of the Repeat menu's number items
// (".days N"), or else a rule after one separator. A unit that the menu
// offers no number item for has no keyword: "repeat.hours 5" is the rule
// "hours 5".
bool setSelectedRepeat(HWND, const char* afterRepeat) {
  for (const EveryUnit& unit : kEveryUnits) {
    const std::string suffix = repeatCountSuffix(unit);
    if (unit.menuItem && startsWith(afterRepeat, suffix.c_str()))
      return setSelectedCount(unit, afterSeparator(afterRepeat + suffix.size()));
  }
  return setSelectedRule(afterSeparator(afterRepeat));
}

// Refused on a full list and when the line cannot be read.
bool addTaskFromLine(HWND, const char* line) {
  if (!taskBook().hasRoom(kNoNewTask))
    return false;
  // The box shows the command as senders write it, with a blank after "add".
  std::string command = taskCommand(kAddKeyword);
  if (line)
    command += std::string(" ") + line;
  return addScheduledTask(command.c_str(), line);
}

bool selectTask(HWND, const char* what) {
  std::string command = taskCommand(kSelectKeyword);
  if (what)
    command += std::string(" ") + what;
  selectTaskByName(command.c_str(), what);
  return true;
}

// With nothing to undo, nothing happens, not even the save that ends the
// other task commands. When the undo selects another task, the task
// definition window shows it, as a click on its row would.
bool undoLastChange(HWND, const char*) {
  TaskBook& book = taskBook();
  if (!book.canUndo())
    return false;
  const Task* before = book.selectedTask();
  const int32_t selectedId = before ? before->id() : -1;
  book.undo();
  const Task* after = book.selectedTask();
  if ((after ? after->id() : -1) != selectedId) {
    if (after)
      fillTaskWindow();
    else
      hideTaskWindow();
  }
  return true;
}

// Tested in this order against the rest of the command after "task.".
const Command kTaskCommands[] = {
    {kEditKeyword, Argument::None, showTaskWindowCommand},
    {kActiveKeyword, Argument::None, toggleSelectedTask},
    {kTypeKeyword, Argument::Rest, setSelectedType},
    {kTextKeyword, Argument::RestAfterSeparator, setSelectedText},
    {kHourKeyword, Argument::RestAfterSeparator, setSelectedNumber<&Task::setHour>},
    {kMinuteKeyword, Argument::RestAfterSeparator, setSelectedNumber<&Task::setMinute>},
    {kDayKeyword, Argument::RestAfterSeparator, setSelectedNumber<&Task::setDay>},
    {kMonthKeyword, Argument::RestAfterSeparator, setSelectedNumber<&Task::setMonth>},
    {kYearKeyword, Argument::RestAfterSeparator, setSelectedNumber<&Task::setYear>},
    {kNewKeyword, Argument::None, createTask},
    {kDeleteKeyword, Argument::None, deleteSelectedTask},
    {kDeleteAllKeyword, Argument::None, deleteAllTasks},
    // "repeat" and the keywords of the number items, which begin with it.
    {kRepeatKeyword, Argument::Rest, setSelectedRepeat},
    {kAddKeyword, Argument::RestAfterSeparator, addTaskFromLine},
    {kSelectKeyword, Argument::RestAfterSeparator, selectTask},
    {kUndoKeyword, Argument::None, undoLastChange},

    {kExportKeyword, Argument::RestAfterSeparator, exportTasksToCalendar},
    {kImportKeyword, Argument::RestAfterSeparator, importTasksFromCalendar},
};

}  // namespace

Outcome runTaskCommands(HWND window, const char* cursor) {
  if (startsWith(cursor, kNewKeyword) && !taskBook().hasRoom(kNoNewTask))
    return Outcome::Refused;
  return runCommands(kTaskCommands, window, cursor);
}
