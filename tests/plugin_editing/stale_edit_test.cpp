// The task definition window follows the task it was filled from: a change of
// that task by any other path reaches every field the user has not changed
// since the fill, what the user changed stays, and Update writes the fields as
// they then stand.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "book/task_book.h"
#include "guard/entry_guard.h"
#include "plugin_editing/editing_fixture.h"
#include "schedule/minute_scheduler.h"
#include "settings/settings_store.h"
#include "host_api.h"
#include "storage/settings.h"
#include "support/fake_platform.h"
#include "windows/task_window.h"

namespace {

using StaleEdit = EditingTest;

// Sunday 2031-07-20 11:22.
const int64_t kSunday = wallMilliseconds(2031, 7, 20, 11, 22);

// Replaces the field's content as the keyboard does.
void typeInto(HWND edit, const std::string& text) {
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, WM_CHAR, VK_BACK, 0);
  for (char c : text)
    SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
}

// A click on the type list's entry.
void pickType(int type) {
  const HWND list = taskWindowControls().typeList;
  RECT entry{};
  SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(type), reinterpret_cast<LPARAM>(&entry));
  const LPARAM at = MAKELPARAM(entry.left + 5, entry.top + 2);
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(list, WM_LBUTTONUP, 0, at);
}

LRESULT shownType() {
  return SendMessageA(taskWindowControls().typeList, LB_GETCURSEL, 0, 0);
}

std::string savedText(const std::string& file, const char* key) {
  const char* value = ReadString(file.c_str(), key, "(none)");
  return value ? value : "(none)";
}

// The window filled from the only task, selected and shown.
void showOnlyTask(const Task& task) {
  TaskBook& book = taskBook();
  book.editTasks().clear();
  book.editTasks().append(task);
  book.select(0);
  fillTaskWindow();
  ShowWindow(taskWindowControls().window, SW_SHOWNOACTIVATE);
}

}  // namespace

// Each command and a change of the program and parameters, which no command
// makes, reach the open window of a new task; Update then writes them all.
TEST_F(StaleEdit, EveryFieldNotTypedIntoShowsTheTasksNewValue) {
  setWallClock(kSunday);
  dispatch("@Tickwarden.task.new");
  const TaskWindowControls& w = taskWindowControls();
  ASSERT_TRUE(isVisible(w.window));
  ASSERT_EQ(windowText(w.minuteEdit), "22");

  const struct {
    const char* command;
    HWND TaskWindowControls::*field;
    const char* shown;
  } cases[] = {
      {"@Tickwarden.task.text Water the plants", &TaskWindowControls::textEdit, "Water the plants"},
      {"@Tickwarden.task.time&date.minute 41", &TaskWindowControls::minuteEdit, "41"},
      {"@Tickwarden.task.time&date.hour 7", &TaskWindowControls::hourEdit, "7"},
      {"@Tickwarden.task.time&date.day 9", &TaskWindowControls::dayEdit, "9"},
      {"@Tickwarden.task.time&date.month 10", &TaskWindowControls::monthEdit, "10"},
      {"@Tickwarden.task.time&date.year 2032", &TaskWindowControls::yearEdit, "2032"},
      {"@Tickwarden.task.repeat weekly", &TaskWindowControls::repeatButton, "weekly"},
  };
  for (const auto& c : cases) {
    dispatch(c.command);
    EXPECT_EQ(windowText(w.*c.field), c.shown) << c.command;
  }
  dispatch("@Tickwarden.task.type.1");
  EXPECT_EQ(shownType(), 1);
  TaskBook& book = taskBook();
  book.editSelectedTask()->setProgram("C:\\tools\\water.exe");
  book.editSelectedTask()->setParams("--all");
  book.commit();
  EXPECT_EQ(windowText(w.programEdit), "C:\\tools\\water.exe");
  EXPECT_EQ(windowText(w.paramsEdit), "--all");
  EXPECT_TRUE(isVisible(w.window));

  dispatch("@Tickwarden.task.edit");
  EXPECT_EQ(windowText(w.textEdit), "Water the plants") << "the edit command refills nothing";
  click(w.updateButton);

  const Task& task = selectedTask();
  EXPECT_STREQ(task.text(), "Water the plants");
  EXPECT_EQ(task.when(), (CivilMinute{2032, 10, 9, 7, 41}));
  EXPECT_STREQ(task.repeat(), "weekly");
  EXPECT_EQ(task.type(), RunProgram);
  EXPECT_STREQ(task.program(), "C:\\tools\\water.exe");
  EXPECT_STREQ(task.params(), "--all");
  EXPECT_EQ(savedText(taskFile_, "Tickwarden.task[0].text:"), "Water the plants");
  EXPECT_EQ(ReadInt(taskFile_.c_str(), "Tickwarden.task[0].minute:", -1), 41);
}

// Typing, a click in the type list, the Repeat button and the browse button
// are the user's: those fields keep what the user gave them, through Discard
// and the edit command, and Update writes them beside the task's newer values.
// Once written, every field follows the task again.
TEST_F(StaleEdit, WhatTheUserChangedStaysAndTheRestFollows) {
  showOnlyTask(makeTask(false, PopupWindow, 8, 15, 20, 7, 2031, "from the list"));
  const TaskWindowControls& w = taskWindowControls();
  typeInto(w.textEdit, "typed");
  typeInto(w.hourEdit, "6");
  pickType(Logoff);
  ASSERT_EQ(shownType(), Logoff);
  click(w.repeatButton);
  fakeWorld().chosenFile = "C:\\chosen.exe";
  click(w.browseButton);

  for (const char* command :
       {"@Tickwarden.task.type.5", "@Tickwarden.task.text commanded",
        "@Tickwarden.task.time&date.hour 20", "@Tickwarden.task.time&date.minute 41",
        "@Tickwarden.task.repeat monthly"})
    dispatch(command);
  TaskBook& book = taskBook();
  book.editSelectedTask()->setProgram("D:\\other.exe");
  book.editSelectedTask()->setParams("-x");
  book.commit();

  auto expectMixed = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(shownType(), Logoff);
    EXPECT_EQ(windowText(w.textEdit), "typed");
    EXPECT_EQ(windowText(w.hourEdit), "6");
    EXPECT_EQ(windowText(w.repeatButton), "daily");
    EXPECT_EQ(windowText(w.programEdit), "C:\\chosen.exe");
    EXPECT_EQ(windowText(w.minuteEdit), "41");
    EXPECT_EQ(windowText(w.paramsEdit), "-x");
    EXPECT_EQ(windowText(w.dayEdit), "20");
  };
  expectMixed("open");
  click(w.discardButton);
  EXPECT_FALSE(isVisible(w.window));
  dispatch("@Tickwarden.task.edit");
  EXPECT_TRUE(isVisible(w.window));
  expectMixed("shown again");

  click(w.updateButton);
  {
    const Task& task = selectedTask();
    EXPECT_EQ(task.type(), Logoff);
    EXPECT_STREQ(task.text(), "typed");
    EXPECT_EQ(task.when(), (CivilMinute{2031, 7, 20, 6, 41}));
    EXPECT_STREQ(task.repeat(), "daily");
    EXPECT_STREQ(task.program(), "C:\\chosen.exe");
    EXPECT_STREQ(task.params(), "-x");
  }

  dispatch("@Tickwarden.task.text later");
  dispatch("@Tickwarden.task.type.2");
  dispatch("@Tickwarden.task.edit");
  EXPECT_EQ(windowText(w.textEdit), "later") << "the written field follows again";
  click(w.updateButton);
  EXPECT_STREQ(selectedTask().text(), "later");
  EXPECT_EQ(selectedTask().type(), Logoff);
}

// The minute check changes the task on its own: a firing moves a repeating
// task on, a missed one moves on or is retired as one that fired. The window
// shows where its task went.
TEST_F(StaleEdit, TheMinuteCheckMovesTheShownTaskOn) {
  const struct {
    const char* name;
    const char* missedTasks;
    CivilMinute when;
    CivilMinute movedTo;
  } cases[] = {
      {"fired now", "skip", {2031, 7, 20, 11, 22}, {2031, 7, 21, 11, 22}},
      {"missed, moved on", "skip", {2031, 7, 18, 9, 5}, {2031, 7, 21, 9, 5}},
      {"missed, reported and retired", "notify", {2031, 7, 18, 9, 5}, {2031, 7, 21, 9, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    [&] {  // an ASSERT ends this row only
      currentSettings().missedTasks = c.missedTasks;
      Task task(true, Logoff, c.when, "stretch", "", "");
      task.setRepeat("daily");
      showOnlyTask(task);
      const TaskWindowControls& w = taskWindowControls();
      typeInto(w.textEdit, "typed");

      checkDueTasks(toSystemTime(kSunday));

      ASSERT_EQ(taskBook().tasks().count(), 1);
      EXPECT_EQ(taskBook().tasks().at(0).when(), c.movedTo);
      EXPECT_EQ(windowText(w.dayEdit), std::to_string(c.movedTo.day));
      EXPECT_EQ(windowText(w.hourEdit), std::to_string(c.movedTo.hour));
      EXPECT_EQ(windowText(w.minuteEdit), std::to_string(c.movedTo.minute));
      EXPECT_EQ(windowText(w.textEdit), "typed");
      EXPECT_TRUE(isVisible(w.window));
    }();
  }
}

// A task that goes takes the window with it: its fields belong to no task.
TEST_F(StaleEdit, TheWindowHidesWhenItsTaskGoes) {
  const struct {
    const char* name;
    const char* missedTasks;
    CivilMinute when;
  } cases[] = {
      {"fired under autoDelete", "skip", {2031, 7, 20, 11, 22}},
      {"missed, reported and deleted", "notify", {2031, 7, 19, 23, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    [&] {  // an ASSERT ends this row only
      currentSettings().autoDelete = true;
      currentSettings().missedTasks = c.missedTasks;
      showOnlyTask(Task(true, Logoff, c.when, "once", "", ""));
      taskBook().add(makeTask(false, PopupWindow, 8, 0, 1, 1, 2030, "stays"));

      checkDueTasks(toSystemTime(kSunday));

      ASSERT_EQ(taskBook().tasks().count(), 1);
      EXPECT_FALSE(isVisible(taskWindowControls().window));
    }();
  }
}

// A failed step puts the task back, and the window with it.
TEST_F(StaleEdit, AFailedStepPutsTheShownValuesBack) {
  showOnlyTask(makeTask(false, PopupWindow, 8, 15, 20, 7, 2031, "before"));
  const TaskWindowControls& w = taskWindowControls();
  std::string shownDuringTheStep;
  EXPECT_FALSE(runGuarded(GuardedStep{"rename"}, [&] {
    TaskBook& book = taskBook();
    book.editSelectedTask()->setText("half-done");
    book.commit();
    shownDuringTheStep = windowText(w.textEdit);
    throw std::runtime_error("fault after the commit");
  }));
  EXPECT_EQ(shownDuringTheStep, "half-done");
  EXPECT_STREQ(selectedTask().text(), "before");
  EXPECT_EQ(windowText(w.textEdit), "before");
  EXPECT_TRUE(isVisible(w.window));
}

// A change elsewhere in the list leaves the window's fields alone: not even
// the caret moves in a field the user is about to type into.
TEST_F(StaleEdit, AChangeOfAnotherTaskRewritesNoField) {
  setWallClock(kSunday);
  showOnlyTask(makeTask(true, PopupWindow, 8, 15, 20, 7, 2032, "shown"));
  const TaskWindowControls& w = taskWindowControls();
  SendMessageA(w.textEdit, EM_SETSEL, 2, 4);

  dispatch("@Tickwarden.task.add +5 popup Tea");
  TaskBook& book = taskBook();
  ASSERT_EQ(book.tasks().count(), 2);
  book.editTask(book.selectedIndex() == 0 ? 1 : 0).setText("Tea at once");
  book.commit();

  DWORD start = 0;
  DWORD end = 0;
  SendMessageA(w.textEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 4u);
  EXPECT_EQ(windowText(w.textEdit), "shown");
  EXPECT_TRUE(isVisible(w.window));
}

// Reading the task file again makes every task new, as a reconfigure does:
// the window follows none of them, and the edit command shows it as it was.
TEST_F(StaleEdit, TheEditCommandShowsTheWindowAfterTheTasksWereReadAgain) {
  showOnlyTask(makeTask(false, PopupWindow, 8, 15, 20, 7, 2031, "from the file"));
  const TaskWindowControls& w = taskWindowControls();
  typeInto(w.textEdit, "typed");
  taskBook().saveAsItStands();
  taskBook().load();
  hideTaskWindow();

  dispatch("@Tickwarden.task.edit");

  EXPECT_TRUE(isVisible(w.window));
  EXPECT_EQ(windowText(w.textEdit), "typed");
}

// The edit command with no task selected: the window shows no task's fields
// (no type picked, a dash in each number, the texts blank, no rule), so that nothing of a deleted
// task stands there as if it could still be edited.
TEST_F(StaleEdit, TheEditCommandWithNothingSelectedShowsEmptyFields) {
  const struct {
    const char* name;
    const char* removal;
  } cases[] = {
      {"the task deleted", "@Tickwarden.task.delete"},
      {"every task deleted", "@Tickwarden.task.delall"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Task task = makeTask(true, RunProgram, 8, 15, 20, 7, 2031, "old text");
    task.setProgram("C:\\old.exe");
    task.setParams("-old");
    task.setRepeat("daily");
    setTasks({task, makeTask(false, Logoff, 9, 0, 1, 1, 2032, "other")});
    taskBook().select(0);
    fillTaskWindow();
    const TaskWindowControls& w = taskWindowControls();
    ShowWindow(w.window, SW_SHOWNOACTIVATE);
    answerEveryBoxWith(IDYES);
    dispatch(c.removal);
    ASSERT_FALSE(taskBook().hasSelection());
    ASSERT_FALSE(isVisible(w.window));

    dispatch("@Tickwarden.task.edit");

    EXPECT_TRUE(isVisible(w.window));
    EXPECT_EQ(shownType(), LB_ERR);
    for (HWND number : {w.hourEdit, w.minuteEdit, w.dayEdit, w.monthEdit, w.yearEdit})
      EXPECT_EQ(windowText(number), "-");
    for (HWND field : {w.programEdit, w.paramsEdit, w.textEdit})
      EXPECT_EQ(windowText(field), "");
    EXPECT_EQ(windowText(w.repeatButton), "none");
  }
}

// An Update whose task is gone says so in one box and writes what was typed
// into no task; the window stays with it, for the user to copy or to keep.
TEST_F(StaleEdit, AnUpdateWithoutItsTaskSaysSoAndKeepsTheWindowAndWhatWasTyped) {
  showOnlyTask(makeTask(false, PopupWindow, 8, 15, 20, 7, 2031, "from the list"));
  dispatch("@Tickwarden.task.delete");
  dispatch("@Tickwarden.task.edit");
  const TaskWindowControls& w = taskWindowControls();
  typeInto(w.textEdit, "typed with no task");
  typeInto(w.hourEdit, "6");
  taskBook().saveAsItStands();
  endOfMessageSettings();
  const unsigned long saves = taskBook().saves();
  fakeWorld().messageBoxes.clear();

  click(w.updateButton);

  ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
  EXPECT_EQ(fakeWorld().messageBoxes[0].caption, "Tickwarden");
  EXPECT_EQ(fakeWorld().messageBoxes[0].text,
            "The task that this window edited is gone: what you typed is in no task. Select "
            "a task and edit it, or make a new one, to keep it.");
  EXPECT_TRUE(isVisible(w.window));
  EXPECT_EQ(windowText(w.textEdit), "typed with no task");
  EXPECT_EQ(windowText(w.hourEdit), "6");
  EXPECT_EQ(taskBook().tasks().count(), 0);
  EXPECT_EQ(taskBook().saves(), saves + 1) << "the list, as it stands";
  endOfMessageSettings();
  EXPECT_EQ(savedTaskCount(), 0);
}
