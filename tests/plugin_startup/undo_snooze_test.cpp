// The undo of a snooze: the reminder it added goes, the list is as before.
#include <windows.h>

#include <gtest/gtest.h>

#include "book/task_book.h"
#include "commands/command_dispatcher.h"
#include "commands/reconfigure.h"
#include "plugin_startup/startup_fixture.h"
#include "windows/popup_window.h"

namespace {

using UndoSnoozeTest = StartupTest;

TEST_F(UndoSnoozeTest, UndoTakesTheReminderAwayAndASecondUndoBringsItBack) {
  setWallClock(wallMilliseconds(2031, 7, 20, 11, 22, 30));
  setSetting("Tickwarden.snoozeMinutes:", 5);
  configure();
  ASSERT_TRUE(createPopupWindow());
  placePopupWindow();
  TaskBook& book = taskBook();
  book.add(Task(false, RunProgram, CivilMinute{2030, 1, 1, 8, 0}, "asleep", "x.exe", ""));
  book.commit();
  book.load();
  ASSERT_FALSE(book.canUndo());

  showPopupMessage("Tea is ready");
  SendMessageA(popupWindowState().snoozeButton, BM_CLICK, 0, 0);
  ASSERT_EQ(book.tasks().count(), 2);
  dispatchCommand(nullptr, "@Tickwarden.task.undo");
  ASSERT_EQ(book.tasks().count(), 1);
  EXPECT_STREQ(book.tasks().at(0).text(), "asleep");
  EXPECT_FALSE(IsWindowVisible(popupWindowState().window)) << "the popup stays answered";
  dispatchCommand(nullptr, "@Tickwarden.task.undo");
  ASSERT_EQ(book.tasks().count(), 2);
  const Task& reminder = book.tasks().at(0);
  EXPECT_STREQ(reminder.text(), "Tea is ready");
  EXPECT_TRUE(reminder.active());
  EXPECT_EQ(reminder.when(), (CivilMinute{2031, 7, 20, 11, 27}));
}

}  // namespace
