// "task.select", which lets a script pick a task, and "task.undo" with the
// Task menu's Undo, through the dispatcher as the host delivers them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/task_book.h"
#include "commands/context_menu.h"
#include "menus/menus.h"
#include "plugin_editing/editing_fixture.h"
#include "support/window_text.h"
#include "windows/list_hit_test.h"
#include "windows/task_window.h"
#include "windows/window_places.h"

namespace {

using Texts = std::vector<std::string>;

// Texts in list order, so one comparison checks both which tasks remain and how they are sorted.
Texts texts() {
  Texts all;
  const TaskList& tasks = taskBook().tasks();
  for (int i = 0; i < tasks.count(); ++i)
    all.push_back(tasks.at(i).text());
  return all;
}

std::string selectedText() {
  const Task* selected = taskBook().selectedTask();
  return selected ? selected->text() : "none";
}

// Its time, 09:00 on 1.8., puts it ahead of the other tasks in kTasks. Program and text differ, so
// a test can tell which of the two a search matched.
Task runTask(const char* program, const char* text) {
  Task task = makeTask(true, RunProgram, 9, 0, 1, 8, 2031, text);
  task.setProgram(program);
  return task;
}

// Stands in for the popup's modal loop, which would wait for a user. 0 is what TrackPopupMenu
// gives with TPM_RETURNCMD when nothing was chosen.
UINT cancelMenu(HMENU, POINT, HWND) {
  return 0;
}

class SelectUndoTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    menuHost().trackPopup = cancelMenu;
  }
  void TearDown() override {
    menuHost() = realMenuHost();
    EditingTest::TearDown();
  }

  // The tasks, saved and loaded again as at start-up: nothing to undo.
  void startFrom(const std::vector<Task>& tasks) {
    // The commit has to come before the load, which reads back what was saved.
    setTasks(tasks);
    taskBook().commit();
    taskBook().load();
  }

  std::string shownText() const { return windowText(taskWindowControls().textEdit); }

  // The Task menu's last entry, with the first task selected.
  MenuEntryRecord undoEntry() {
    // The selection outlasts this call: a command dispatched afterwards acts on the first task.
    taskBook().select(0);
    showContextMenu();
    const MenuRecord* main = lastShownMenu();
    const MenuEntryRecord* task = main ? findMenuEntry(*main, "Task") : nullptr;
    // ASSERT_* needs a function that returns void, so a missing menu is recorded as a failure and
    // an empty record goes back to the caller, whose own checks then fail too.
    if (!task || !task->submenu || task->submenu->entries.empty()) {
      ADD_FAILURE() << "no Task menu";
      return {};
    }
    return task->submenu->entries.back();
  }
};

// Ordered as they stand: 09:00 on 1.8., then 10:00 ... on 2.8.
const std::vector<Task> kTasks = {runTask("C:\\tools\\backup.exe", "not the name"),
                                  makeTask(true, PopupWindow, 10, 0, 2, 8, 2031, "Tea"),
                                  makeTask(true, PopupWindow, 11, 0, 2, 8, 2031, "Tea"),
                                  makeTask(true, Shutdown, 12, 0, 2, 8, 2031, "#2")};

TEST_F(SelectUndoTest, SelectFindsTheFirstTaskByTextOrProgramOrTheRowByNumber) {
  struct Case {
    const char* command;
    int selected;
    const char* shown;  // the task definition window's text
  };
  // "Tea" stands at indexes 1 and 2, and the first wins. Row numbers count from 1 and may have
  // leading zeros, so #04 is index 3. A row number goes before a text: #2 picks index 1, although
  // the task at index 3 has the text "#2".
  const Case cases[] = {
      {"@Tickwarden.task.select Tea", 1, "Tea"},
      {"@Tickwarden.task.select C:\\tools\\backup.exe", 0, "not the name"},
      {"@Tickwarden.task.select #1", 0, "not the name"},
      {"@Tickwarden.task.select #3", 2, "Tea"},
      {"@Tickwarden.task.select #04", 3, "#2"},
      {"@Tickwarden.task.select #2", 1, "Tea"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    startFrom(kTasks);
    // Index 3 differs from the expected index in every case but #04, so there the command itself
    // must have moved the selection.
    taskBook().select(3);
    dispatch(c.command);
    EXPECT_EQ(taskBook().selectedIndex(), c.selected);
    EXPECT_EQ(shownText(), c.shown) << "the window is filled as by a click";
    EXPECT_FALSE(isVisible(taskWindowControls().window)) << "and not shown";
    EXPECT_TRUE(fakeWorld().messageBoxes.empty());
  }
}

TEST_F(SelectUndoTest,
       SelectWithoutSuchATaskSelectsNoneSaysWhatWasNotFoundAndDeleteThenDeletesNone) {
  struct Case {
    const char* command;
    const char* says;
  };
  // "not the name" is the text of the task at index 0, but a task that runs a program is found by
  // its program. #99999999999 does not fit 32 bits and must still be refused as a row. #-1 is not
  // a row number at all and is looked up as a text.
  const Case cases[] = {
      {"@Tickwarden.task.select Coffee", "No task has the text \"Coffee\". No task is selected."},
      {"@Tickwarden.task.select not the name", "No task has the text \"not the name\"."},
      {"@Tickwarden.task.select #0", "Rows are counted from 1: #0 names no task."},
      {"@Tickwarden.task.select #5", "The list holds 4 tasks: #5 names no task."},
      {"@Tickwarden.task.select #99999999999", "names no task."},
      {"@Tickwarden.task.select #-1", "No task has the text \"#-1\"."},
      {"@Tickwarden.task.select", "Name the task to select: its text"},
      {"@Tickwarden.task.select ", "Name the task to select"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    startFrom(kTasks);
    fakeWorld().messageBoxes.clear();
    // A selected task and an open window come first, so that index -1 and the hidden window below
    // are the failed select's doing.
    dispatch("@Tickwarden.task.select Tea");
    dispatch("@Tickwarden.task.edit");
    dispatch(c.command);
    EXPECT_EQ(taskBook().selectedIndex(), -1);
    EXPECT_FALSE(isVisible(taskWindowControls().window));
    ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
    const MessageBoxCall& box = fakeWorld().messageBoxes[0];
    EXPECT_EQ(box.caption, "Tickwarden");
    EXPECT_NE(box.text.find(c.says), std::string::npos) << box.text;
    // After a blank line the box repeats the command as it was sent, so the user can find it in
    // the script.
    EXPECT_NE(box.text.find(std::string("\n\n") + c.command), std::string::npos) << box.text;
    // With the old selection still in place, this would delete "Tea" and leave 3 tasks.
    dispatch("@Tickwarden.task.delete");
    EXPECT_EQ(taskBook().tasks().count(), 4);
  }
}

// The rows of the task that the list window's hit test finds.
int rowPixelsOf(int index) {
  // Walks down the middle of the window one pixel at a time. The result is the row's visible
  // height: 0 when it is scrolled out, less than a whole row when an edge cuts it.
  int pixels = 0;
  const SIZE size = listWindowSize();
  for (int y = 0; y < size.cy; ++y)
    pixels += hitTest(size.cx / 2, y) == index;
  return pixels;
}

TEST_F(SelectUndoTest, SelectScrollsAsLittleAsShowsTheRowWhole) {
  std::vector<Task> many;
  // The minutes run from 10:00 to 10:39, so the sorted order matches the numbers in the texts and
  // "row 30" is index 30.
  for (int i = 0; i < 40; ++i)
    many.push_back(
        makeTask(true, PopupWindow, 10, i, 2, 8, 2031, ("row " + std::to_string(i)).c_str()));
  startFrom(many);
  // Measured before any scrolling, while the first row is whole, as the height to compare with.
  const int wholeRow = rowPixelsOf(0);
  ASSERT_GT(wholeRow, 0);
  dispatch("@Tickwarden.task.select row 30");
  EXPECT_EQ(rowPixelsOf(30), wholeRow);
  EXPECT_LT(rowPixelsOf(31), wholeRow) << "the row is the last one shown whole";
  const int offset = taskBook().scrollOffset();
  // The scroll offset is the index of the top row, and rows count from 1, so offset + 1 names the
  // row already at the top.
  dispatch("@Tickwarden.task.select #" + std::to_string(offset + 1));
  EXPECT_EQ(taskBook().scrollOffset(), offset) << "a row shown scrolls nothing";
  // Row 3 is index 2. Scrolling up stops as soon as that row is whole at the top, which gives
  // offset 2.
  dispatch("@Tickwarden.task.select #3");
  EXPECT_EQ(taskBook().scrollOffset(), 2);
}

TEST_F(SelectUndoTest, AnAddedTaskIsSelectedByItsTextAndDeleted) {
  startFrom(kTasks);
  // The text begins with "Tea" but equals no other, so the select must compare whole texts, or the
  // delete would take the wrong task.
  dispatch("@Tickwarden.task.add +5 popup Tea-7f3a");
  dispatch("@Tickwarden.task.select Tea-7f3a");
  dispatch("@Tickwarden.task.delete");
  EXPECT_EQ(texts(), (Texts{"not the name", "Tea", "Tea", "#2"}));
  EXPECT_EQ(savedTaskCount(), 4);
}

TEST_F(SelectUndoTest, UndoPutsBackADeleteADeleteAllAndAnUpdateAndASecondUndoRedoes) {
  const Texts start = {"not the name", "Tea", "Tea", "#2"};
  struct Case {
    const char* change;
    Texts changed;
    const char* selectedAfterUndo;
  };
  const Case cases[] = {
      {"@Tickwarden.task.delete", {"not the name", "Tea", "#2"}, "Tea"},
      {"@Tickwarden.task.delall", {}, "Tea"},
      {"update", {"not the name", "Tea", "Green tea", "#2"}, "Green tea"},
  };
  answerEveryBoxWith(IDYES);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    startFrom(kTasks);
    dispatch("@Tickwarden.task.select #3");
    // "update" is no command: this case goes through the window, as a user would edit the task.
    if (std::string(c.change) == "update") {
      dispatch("@Tickwarden.task.edit");
      setText(taskWindowControls().textEdit, "Green tea");
      click(taskWindowControls().updateButton);
    } else {
      dispatch(c.change);
    }
    // Fatal, because the checks of the undo mean nothing if the change did not happen.
    ASSERT_EQ(texts(), c.changed);
    dispatch("@Tickwarden.task.undo");
    EXPECT_EQ(texts(), start);
    EXPECT_EQ(savedTaskCount(), 4) << "saved at once";
    EXPECT_EQ(taskBook().selectedIndex(), 2);
    EXPECT_EQ(shownText(), "Tea") << "the window follows the task";
    // The second undo takes back the first. After either delete the task is gone again and nothing
    // is selected; after the update, which keeps all 4 tasks, the changed one stays selected.
    dispatch("@Tickwarden.task.undo");
    EXPECT_EQ(texts(), c.changed);
    EXPECT_EQ(selectedText(), c.changed.size() == 4 ? c.selectedAfterUndo : "none");
  }
}

TEST_F(SelectUndoTest, WithNothingToUndoTheCommandDoesNothingAndTheMenuItemIsGreyed) {
  startFrom(kTasks);
  EXPECT_EQ(undoEntry().kind, MenuEntryKind::Inactive);
  EXPECT_EQ(undoEntry().title, "Undo");
  // Counted after the menus were shown, so that only the command can raise it.
  const unsigned long saves = taskBook().saves();
  dispatch("@Tickwarden.task.undo");
  EXPECT_EQ(taskBook().saves(), saves) << "not even saved";
  EXPECT_EQ(texts(), (Texts{"not the name", "Tea", "Tea", "#2"}));

  // Acts on the first task, which undoEntry() left selected. That task starts active, so the undo
  // must make it active again.
  dispatch("@Tickwarden.task.active");
  const MenuEntryRecord undo = undoEntry();
  EXPECT_EQ(undo.kind, MenuEntryKind::Item);
  EXPECT_EQ(undo.title, "Undo");
  EXPECT_EQ(undo.command, "@Tickwarden.task.undo");
  // Sends the command held in the menu entry, so the entry is proved to work and not just to look
  // right.
  dispatch(undo.command);
  EXPECT_TRUE(taskBook().tasks().at(0).active());
}

}  // namespace
