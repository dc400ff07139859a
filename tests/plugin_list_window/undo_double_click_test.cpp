// The undo of a double-click on the real list window.
#include <gtest/gtest.h>

#include "book/task_book.h"
#include "commands/command_dispatcher.h"
#include "host_api.h"
#include "list_window_fixture.h"
#include "plugin_environment.h"
#include "settings/settings_store.h"

TEST_F(ListWindowTest, UndoSwitchesADoubleClickedTaskBackAndSavesIt) {
  TaskBook& book = taskBook();
  addTask(true, PopupWindow, 12, "noon");
  addTask(false, PopupWindow, 8, "morning");
  book.commit();
  book.load();
  createWindow();
  // The active noon task is row 0 and the inactive morning task row 1, which y 35 hits. Once
  // active, 8:00 sorts before 12:00, so morning moves to index 0; the undo sends it back to 1.
  send(WM_LBUTTONDBLCLK, MK_LBUTTON, point(50, 35));
  ASSERT_STREQ(book.tasks().at(0).text(), "morning");
  ASSERT_TRUE(book.tasks().at(0).active());

  dispatchCommand(window(), "@Tickwarden.task.undo");
  const TaskList& tasks = book.tasks();
  ASSERT_EQ(tasks.count(), 2);
  EXPECT_STREQ(tasks.at(1).text(), "morning");
  EXPECT_FALSE(tasks.at(1).active());
  EXPECT_EQ(book.selectedIndex(), 1) << "the selection stays on its task";
  ASSERT_TRUE(endOfMessageSettings());
  const char* file = environment().taskFilePath.c_str();
  // The default is true, so false can only come from a stored value.
  EXPECT_FALSE(ReadBool(file, "Tickwarden.task[1].active:", true));
}
