/*
 * Each test sends one or more command strings through dispatch and then checks what they did to
 * shared state: the task book, the saved task file, the settings, the windows, and the fake
 * world's log of message boxes and launches. That state outlives a single dispatch, so table tests
 * set the tasks again for each row before selecting one. savedTaskCount gives -1 as long as no
 * task file was written, which lets a test tell "not saved" from "saved empty". A kept list image
 * likewise means that the command caused no refresh.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "book/task_book.h"
#include "host_api.h"
#include "model/task_list.h"
#include "plugin_editing/editing_fixture.h"
#include "support/error_box.h"
#include "support/file_bytes.h"
#include "plugin_environment.h"
#include "plugin_info.h"
#include "settings/settings_store.h"
#include "storage/settings.h"
#include "storage/task_file.h"
#include "windows/task_window.h"
#include "windows/window_places.h"

namespace {

using CommandTest = EditingTest;

// Lets a table row name the value to read back as plain data.
enum class Field { Type, Hour, Minute, Day, Month, Year };

// The switch has no default, so a compiler can warn when a new Field is left out. The return after
// it is reached only by a value outside the enum.
int valueOf(const Task& task, Field field) {
  switch (field) {
    case Field::Type:
      return task.type();
    case Field::Hour:
      return task.hour();
    case Field::Minute:
      return task.minute();
    case Field::Day:
      return task.day();
    case Field::Month:
      return task.month();
    case Field::Year:
      return task.year();
  }
  return -1;
}

// One command with the value it must leave in one field. The row for 70000 expects 70000 - 65536 =
// 4464, and the row for 65535 expects 65535 - 65536 = -1.
struct NumberCase {
  const char* command;
  Field field;
  int expected;
};

// The selected task starts as type 4, 10:20 on 15 June 2030.
const NumberCase kNumberCases[] = {
    {"@Tickwarden.task.type.3", Field::Type, Restart},
    {"@Tickwarden.task.type.", Field::Type, PopupWindow},
    // Only the low 16 bits are kept, read with their sign.
    {"@Tickwarden.task.type.70000", Field::Type, 4464},
    {"@Tickwarden.task.type.65535", Field::Type, -1},
    {"@Tickwarden.task.time&date.minute 7", Field::Minute, 7},
    {"@Tickwarden.task.time&date.minute#7", Field::Minute, 7},
    {"@Tickwarden.task.time&date.minute 07", Field::Minute, 7},
    {"@Tickwarden.task.time&date.hour 25", Field::Hour, 25},
    {"@Tickwarden.task.time&date.hour x", Field::Hour, 0},
    {"@Tickwarden.task.time&date.day  +4", Field::Day, 4},
    {"@Tickwarden.task.time&date.month 0", Field::Month, 0},
    {"@Tickwarden.task.time&date.year 2031", Field::Year, 2031},
    // Nothing after the keyword: nothing to read, the value stays.
    {"@Tickwarden.task.time&date.year", Field::Year, 2030},
    {"@Tickwarden.task.time&date.minute", Field::Minute, 20},
};

// One character after a time keyword is skipped, whatever it is, so " 7" and "#7" both give 7.
// Text that is no number reads as 0, which differs from no text at all, where the old value stays.
// No range is applied: hour 25 and month 0 are stored as given.
TEST_F(CommandTest, NumberArgumentsSetTheSelectedTask) {
  for (const NumberCase& c : kNumberCases) {
    SCOPED_TRACE(c.command);
    // A fresh task for each row, so that a value set by one command cannot satisfy the next.
    setTasks({makeTask(false, Suspend, 10, 20, 15, 6, 2030)});
    taskBook().select(0);
    dispatch(c.command);
    EXPECT_EQ(valueOf(selectedTask(), c.field), c.expected);
  }
}

// Both tasks are active. Moving "early" from 8:00 to 10:00 puts it behind "late" at 9:00, so the
// selected index has to go from 0 to 1 to stay on the same task.
TEST_F(CommandTest, DateChangeReordersAndSelectionFollows) {
  setTasks({makeTask(true, PopupWindow, 8, 0, 1, 1, 2030, "early"),
            makeTask(true, PopupWindow, 9, 0, 1, 1, 2030, "late")});
  taskBook().select(0);
  dispatch("@Tickwarden.task.time&date.hour 10");
  EXPECT_EQ(taskBook().selectedIndex(), 1);
  EXPECT_STREQ(selectedTask().text(), "early");
  EXPECT_EQ(savedTaskCount(), 2);
}

// One command and the text the task must have afterwards; each row starts from "old".
struct TextCase {
  const char* command;
  const char* expected;
};

// The single character after the keyword is dropped, a space and an underscore alike. With that
// character and nothing more the text is cleared, but with the bare keyword "old" stays.
const TextCase kTextCases[] = {
    {"@Tickwarden.task.text Buy milk", "Buy milk"},
    {"@Tickwarden.task.text_Buy milk", "Buy milk"},
    {"@Tickwarden.task.text ", ""},
    {"@Tickwarden.task.text", "old"},
    // The text owns the rest of the command: no keyword inside it runs.
    {"@Tickwarden.task.text delete the old logs", "delete the old logs"},
    {"@Tickwarden.task.text new year party", "new year party"},
    {"@Tickwarden.task.text about the meeting", "about the meeting"},
    {"@Tickwarden.task.text settings.read", "settings.read"},
};

// Each effect that a keyword inside the text could have leaves a trace here: "delete" and "new"
// would change the count, "about" would show a box, and "settings.read" would move the list
// window's place.
TEST_F(CommandTest, TextTakesTheRestOfTheCommandAndNothingElseRuns) {
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(c.command);
    [&] {  // an ASSERT ends this row only
      setTasks({makeTask(false, PopupWindow, 10, 20, 15, 6, 2030, "old")});
      taskBook().select(0);
      // The place in memory is 555 while the file written next says 123. Had the settings been
      // read, x would no longer be 555.
      noteListWindowMoved(555, 0);
      WriteInt(settingsFile_.c_str(), "Tickwarden.x:", 123);
      dispatch(c.command);
      // ASSERT rather than EXPECT, because selectedTask() on the next line needs the task to be
      // there.
      ASSERT_EQ(taskBook().tasks().count(), 1);
      EXPECT_STREQ(selectedTask().text(), c.expected);
      EXPECT_TRUE(fakeWorld().messageBoxes.empty());
      EXPECT_EQ(listWindowPlace().x, 555) << "settings were read";
    }();
  }
}

// The two tasks are already in display order, the active one first, so the ordering that goes with
// a task command leaves them where they are and any difference comes from the command itself.
TEST_F(CommandTest, TaskCommandsWithoutATaskChangeNothing) {
  const char* commands[] = {
      "@Tickwarden.task.active",           "@Tickwarden.task.type.2",
      "@Tickwarden.task.text changed",     "@Tickwarden.task.time&date.hour 3",
      "@Tickwarden.task.time&date.year 1", "@Tickwarden.task.delete",
  };
  // -1, and an index left over from a longer list.
  for (int selected : {-1, 2, 7}) {
    for (const char* command : commands) {
      SCOPED_TRACE(std::string(command) + " selected " + std::to_string(selected));
      [&] {  // an ASSERT ends this row only
        setTasks({makeTask(true, RunProgram, 9, 30, 15, 6, 2030, "a"),
                  makeTask(false, Logoff, 8, 15, 1, 2, 2031, "b")});
        taskBook().select(selected);
        dispatch(command);
        TaskBook& book = taskBook();
        ASSERT_EQ(book.tasks().count(), 2);
        const Task& first = book.tasks().at(0);
        EXPECT_TRUE(first.active());
        EXPECT_EQ(first.type(), RunProgram);
        EXPECT_STREQ(first.text(), "a");
        EXPECT_EQ(first.hour(), 9);
        EXPECT_EQ(first.year(), 2030);
        EXPECT_FALSE(book.tasks().at(1).active());
        EXPECT_STREQ(book.tasks().at(1).text(), "b");
        // The list is saved even though the command found no task to change.
        EXPECT_EQ(savedTaskCount(), 2);
      }();
    }
  }
}

// The checks go through selectedTask() because a toggle reorders the list, and the selection has
// to follow the task and not its old index.
TEST_F(CommandTest, ActiveTogglesAndReorders) {
  setTasks({makeTask(true, PopupWindow, 8, 0, 1, 1, 2030, "on"),
            makeTask(false, PopupWindow, 9, 0, 1, 1, 2030, "off")});
  taskBook().select(1);
  dispatch("@Tickwarden.task.active");
  EXPECT_TRUE(selectedTask().active());
  EXPECT_STREQ(selectedTask().text(), "off");
  EXPECT_EQ(taskBook().selectedIndex(), 1);  // 8:00 stays first
  dispatch("@Tickwarden.task.active");
  EXPECT_FALSE(selectedTask().active());
}

// The clock is set to 14:05 on 3 March 2027, later than the inactive task of 2020. The new task,
// itself inactive, therefore belongs between the active one and the old one.
TEST_F(CommandTest, NewTaskAtTheLocalTimeIsSelectedFilledAndShown) {
  setWallClock(wallMilliseconds(2027, 3, 3, 14, 5));
  setTasks({makeTask(false, Logoff, 8, 0, 1, 1, 2020, "old inactive"),
            makeTask(true, RunProgram, 9, 0, 1, 1, 2030, "active")});
  // Gives the list an image that a refresh drops, so the last check of this test proves that the
  // list is to be drawn again.
  giveListAnImage();

  dispatch("@Tickwarden.task.new");
  TaskBook& book = taskBook();
  const TaskWindowControls& w = taskWindowControls();
  // Stops here if the task was not added, since the lines below read index 1.
  ASSERT_EQ(book.tasks().count(), 3);
  // Active first, then inactive ones latest first: the new task is second.
  ASSERT_EQ(book.selectedIndex(), 1);
  const Task& task = book.tasks().at(1);
  EXPECT_FALSE(task.active());
  EXPECT_EQ(task.type(), PopupWindow);
  EXPECT_EQ(task.hour(), 14);
  EXPECT_EQ(task.minute(), 5);
  EXPECT_EQ(task.day(), 3);
  EXPECT_EQ(task.month(), 3);
  EXPECT_EQ(task.year(), 2027);
  EXPECT_STREQ(task.text(), "");
  EXPECT_STREQ(task.program(), "");
  EXPECT_STREQ(task.params(), "");
  // Unlike "task.edit", "task.new" fills the fields as well as showing the window. The minute is
  // shown without a leading zero.
  EXPECT_TRUE(isVisible(w.window));
  EXPECT_EQ(windowText(w.hourEdit), "14");
  EXPECT_EQ(windowText(w.minuteEdit), "5");
  EXPECT_EQ(windowText(w.textEdit), "");
  EXPECT_EQ(savedTaskCount(), 3);
  EXPECT_FALSE(listImageKept());
}

// Refusal has to come before any other effect: no ordering, no save, no refresh, no window and no
// change of selection.
TEST_F(CommandTest, NewTaskOnAFullListShowsOneBoxAndChangesNothing) {
  // Out of display order, so that an ordering would show.
  std::vector<Task> full(static_cast<size_t>(kMaxTaskCount),
                         makeTask(false, PopupWindow, 8, 0, 1, 1, 2030));
  // This active task would go to the front if the list were ordered; finding it still at the last
  // index shows that it was not.
  full.back() = makeTask(true, RunProgram, 9, 0, 1, 1, 2030, "active last");
  setTasks(full);
  TaskBook& book = taskBook();
  const TaskWindowControls& w = taskWindowControls();
  book.select(5);
  giveListAnImage();

  dispatch("@Tickwarden.task.new");

  EXPECT_TRUE(isOnlyErrorBox(
      fakeWorld().messageBoxes, "Error", environment().hostWindow,
      "The task list holds 100000 tasks, the most it may hold; no new task was made."));
  EXPECT_EQ(book.tasks().count(), kMaxTaskCount);
  EXPECT_EQ(book.selectedIndex(), 5);
  EXPECT_STREQ(book.tasks().at(kMaxTaskCount - 1).text(), "active last");
  EXPECT_FALSE(isVisible(w.window));
  // A plain unknown task keyword would save the list; a refused "new" does not.
  EXPECT_EQ(savedTaskCount(), -1);
  EXPECT_TRUE(listImageKept());

  // One task fewer, and "new" works again.
  dispatch("@Tickwarden.task.delete");
  // The delete before this removed the selected task at index 5, leaving 99999, so this one brings
  // the count back to 100000. The box count stays at 1 because the limit is met and not exceeded.
  dispatch("@Tickwarden.task.new");
  EXPECT_EQ(book.tasks().count(), kMaxTaskCount);
  EXPECT_EQ(fakeWorld().messageBoxes.size(), 1u);
}

// The hour field reads "nic" and not the task's 8, so "task.edit" only brings up the window and
// copies nothing from the task into it.
TEST_F(CommandTest, EditShowsTheWindowWithoutFilling) {
  setTasks({makeTask(false, Logoff, 8, 0, 1, 1, 2030)});
  taskBook().select(0);
  dispatch("@Tickwarden.task.edit");
  EXPECT_TRUE(isVisible(taskWindowControls().window));
  EXPECT_EQ(windowText(taskWindowControls().hourEdit), "nic");
}

// The scroll offset stays while the last task is still at or below the first
// row, and otherwise comes back to the last task, or to 0 for an empty list.
TEST_F(CommandTest, DeleteKeepsTheLastTaskInView) {
  // With 4 tasks and offset 3, three tasks remain, the last at index 2, so the offset drops to 2.
  // Offsets 1 and 0 are still within the list and stay. With one task nothing remains and the
  // offset becomes 0.
  const struct {
    int tasks;
    int offsetBefore;
    int offsetAfter;
  } cases[] = {
      {4, 3, 2},  // the last task was in the first row
      {4, 1, 1},
      {4, 0, 0},
      {1, 2, 0},  // the only task
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tasks) + " tasks, offset " + std::to_string(c.offsetBefore));
    [&] {  // an ASSERT ends this row only
      // The last task is selected.
      std::vector<Task> tasks(static_cast<size_t>(c.tasks - 1),
                              makeTask(true, PopupWindow, 1, 0, 1, 1, 2030, "kept"));
      // At 9:00 this task is later than the others at 1:00, so it is last in display order too,
      // and ordering the list cannot move the selection off it.
      tasks.push_back(makeTask(true, PopupWindow, 9, 0, 1, 1, 2030, "deleted"));
      setTasks(tasks);
      TaskBook& book = taskBook();
      const TaskWindowControls& w = taskWindowControls();
      book.select(c.tasks - 1);
      book.scrollTo(c.offsetBefore);
      // The window has to be visible first, or the check that it is hidden afterwards would prove
      // nothing.
      ShowWindow(w.window, SW_SHOWNOACTIVATE);

      dispatch("@Tickwarden.task.delete");

      ASSERT_EQ(book.tasks().count(), c.tasks - 1);
      // Reads every remaining text, so that deleting some other task would be noticed although the
      // count would be right.
      for (int i = 0; i < book.tasks().count(); ++i)
        EXPECT_STREQ(book.tasks().at(i).text(), "kept");
      EXPECT_EQ(book.selectedIndex(), -1);
      EXPECT_EQ(book.scrollOffset(), c.offsetAfter);
      EXPECT_FALSE(isVisible(w.window));
      EXPECT_EQ(savedTaskCount(), c.tasks - 1);
    }();
  }
}

// After Yes, the list, selection, scroll offset and task window are all reset together. After No
// they stay as they were, yet the list is still saved, with its 2 tasks.
TEST_F(CommandTest, DeleteAllAsksFirst) {
  for (int answer : {IDYES, IDNO}) {
    SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
    [&] {  // an ASSERT ends this row only
      // The log of boxes grows across rows; without this, the second row would find two boxes.
      fakeWorld().messageBoxes.clear();
      answerEveryBoxWith(answer);
      setTasks({makeTask(true, PopupWindow, 1, 0, 1, 1, 2030),
                makeTask(false, PopupWindow, 2, 0, 1, 1, 2030)});
      TaskBook& book = taskBook();
      const TaskWindowControls& w = taskWindowControls();
      // Selection, offset and window all start away from their reset values, so that each reset
      // can be seen.
      book.select(1);
      book.scrollTo(1);
      ShowWindow(w.window, SW_SHOWNOACTIVATE);

      dispatch("@Tickwarden.task.delall");

      ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
      const MessageBoxCall& box = fakeWorld().messageBoxes[0];
      EXPECT_EQ(box.owner, listWindow());
      EXPECT_EQ(box.text, "Do you really want to delete all tasks?");
      EXPECT_EQ(box.caption, "Question");
      EXPECT_EQ(box.flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
      const bool yes = answer == IDYES;
      EXPECT_EQ(book.tasks().count(), yes ? 0 : 2);
      EXPECT_EQ(book.selectedIndex(), yes ? -1 : 1);
      EXPECT_EQ(book.scrollOffset(), yes ? 0 : 1);
      EXPECT_EQ(isVisible(w.window), !yes);
      EXPECT_EQ(savedTaskCount(), yes ? 0 : 2);
    }();
  }
}

// The next id is noted before the list is emptied and must be the one the new task gets. Clearing
// may not start the count again, or a new task could carry the id of a deleted one.
TEST_F(CommandTest, IdsKeepCountingAfterDeleteAll) {
  answerEveryBoxWith(IDYES);
  setTasks({makeTask(true, PopupWindow, 1, 0, 1, 1, 2030)});
  const int nextId = taskBook().tasks().nextId();
  dispatch("@Tickwarden.task.delall");
  dispatch("@Tickwarden.task.new");
  EXPECT_EQ(taskBook().tasks().at(0).id(), nextId);
}

// The prefix is matched with its exact case and needs its dot, so "@Tickwarden" alone does not
// count. The show command must match as a whole, which rules out "@BBShowPlugins2".
TEST_F(CommandTest, ForeignOrMiscasedCommandsAreIgnoredWithoutRefresh) {
  for (const char* command : {"@tickwarden.task.new", "@TICKWARDEN.about", "@Tickwarden",
                              "@BBShowPlugins2", "@Other.task.new", ""}) {
    SCOPED_TRACE(command);
    setTasks({makeTask(true, PopupWindow, 1, 0, 1, 1, 2030)});
    giveListAnImage();
    dispatch(command);
    EXPECT_EQ(taskBook().tasks().count(), 1);
    EXPECT_TRUE(listImageKept());
    EXPECT_EQ(savedTaskCount(), -1);
    EXPECT_FALSE(isVisible(listWindow()));
    EXPECT_TRUE(fakeWorld().messageBoxes.empty());
  }
}

// Outside the task area an unknown keyword still refreshes the list but saves nothing. Within it,
// ordering and saving happen whether or not the keyword is known.
TEST_F(CommandTest, UnknownKeywordsRefreshAndTaskAreaAlsoSaves) {
  giveListAnImage();
  dispatch("@Tickwarden.nothing");
  EXPECT_FALSE(listImageKept());
  EXPECT_EQ(savedTaskCount(), -1);

  // Setting the tasks writes no file by itself, so the saved count of 1 comes from the command.
  setTasks({makeTask(true, PopupWindow, 1, 0, 1, 1, 2030)});
  giveListAnImage();
  dispatch("@Tickwarden.task.nothing");
  EXPECT_FALSE(listImageKept());
  EXPECT_EQ(savedTaskCount(), 1);
}

// The steps build on one another and their order matters: each starts from the visibility the last
// one left. Hiding needs pluginToggle, while showing works with it off, so a hidden list can still
// be brought back.
TEST_F(CommandTest, ShowAndHidePlugins) {
  dispatch("@BBShowPlugins");
  EXPECT_TRUE(isVisible(listWindow()));
  dispatch("@BBHidePlugins");
  EXPECT_TRUE(isVisible(listWindow())) << "hidden while pluginToggle is off";
  currentSettings().pluginToggle = true;
  // The trailing space keeps this from being the hide command, even with pluginToggle on. These
  // commands are compared whole, unlike the plugin's own keywords.
  dispatch("@BBHidePlugins ");
  EXPECT_TRUE(isVisible(listWindow()));
  dispatch("@BBHidePlugins");
  EXPECT_FALSE(isVisible(listWindow()));
  currentSettings().pluginToggle = false;
  dispatch("@BBShowPlugins");
  EXPECT_TRUE(isVisible(listWindow()));
}

// The box belongs to the list window and is also topmost.
TEST_F(CommandTest, AboutBox) {
  dispatch("@Tickwarden.about");
  ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
  const MessageBoxCall& box = fakeWorld().messageBoxes[0];
  EXPECT_EQ(box.owner, listWindow());
  EXPECT_EQ(box.caption, "About");
  EXPECT_EQ(box.flags, static_cast<UINT>(MB_ICONINFORMATION | MB_TOPMOST));
  // The version macro is a string literal, joined to its neighbours at compile time, so the
  // expected text follows a version change by itself.
  EXPECT_EQ(box.text, "Tickwarden " TICKWARDEN_VERSION
                      "\n"
                      "created by The Tickwarden developers\n"
                      "https://tickwarden.example.org/");
}

// Notepad gets the full path of the settings file as its parameter, and no working directory is
// passed.
TEST_F(CommandTest, EditSettingsOpensNotepad) {
  dispatch("@Tickwarden.settings.edit");
  ASSERT_EQ(fakeWorld().launches.size(), 1u);
  const ShellExecuteCall& launch = fakeWorld().launches[0];
  EXPECT_EQ(launch.owner, listWindow());
  EXPECT_EQ(launch.verb, "open");
  EXPECT_EQ(launch.file, "notepad.exe");
  EXPECT_EQ(launch.parameters, settingsFile_);
  EXPECT_FALSE(launch.hasDirectory);
  EXPECT_EQ(launch.show, SW_SHOWNORMAL);
}

// The history opens as the settings file does; the command makes no file.
TEST_F(CommandTest, HistoryOpensTheLogInNotepad) {
  // The log is looked for in the plugin's directory, which is pointed at the test's folder here.
  // The file name is appended without a separator, so the folder has to end with one.
  environment().pluginDirectory = folder_;
  dispatch("@Tickwarden.history");
  ASSERT_EQ(fakeWorld().launches.size(), 1u);
  const ShellExecuteCall& launch = fakeWorld().launches[0];
  EXPECT_EQ(launch.owner, listWindow());
  EXPECT_EQ(launch.verb, "open");
  EXPECT_EQ(launch.file, "notepad.exe");
  EXPECT_EQ(launch.parameters, folder_ + "Tickwarden.log");
  EXPECT_FALSE(launch.hasDirectory);
  EXPECT_EQ(launch.show, SW_SHOWNORMAL);
  // Notepad is launched although the log does not exist yet.
  EXPECT_FALSE(fileExists(folder_ + "Tickwarden.log"));
}

// All eight values differ, so two swapped keys would be noticed, and -20 shows that a negative
// place survives the round trip.
TEST_F(CommandTest, WriteSettingsStoresTheWindowPlaces) {
  WindowPlaces places;
  places.listX = 300;
  places.listY = 40;
  places.listWidth = 210;
  places.listHeight = 90;
  places.taskWindowX = -20;
  places.taskWindowY = 33;
  places.popupWindowX = 640;
  places.popupWindowY = 480;
  setWindowPlaces(places);
  dispatch("@Tickwarden.settings.write");
  const struct {
    const char* key;
    int value;
  } expected[] = {
      {"Tickwarden.x:", 300},
      {"Tickwarden.y:", 40},
      {"Tickwarden.width:", 210},
      {"Tickwarden.height:", 90},
      {"Tickwarden.taskWindow.x:", -20},
      {"Tickwarden.taskWindow.y:", 33},
      {"Tickwarden.popupWindow.x:", 640},
      {"Tickwarden.popupWindow.y:", 480},
  };
  // The default 12345 is none of the expected values, so a key that was not written fails instead
  // of passing by chance.
  for (const auto& e : expected)
    EXPECT_EQ(ReadInt(settingsFile_.c_str(), e.key, 12345), e.value) << e.key;
  // Writing the settings leaves the task file alone.
  EXPECT_EQ(savedTaskCount(), -1);

  // On a file without settings, the eight keys are all it holds, in the order written.
  ASSERT_TRUE(flushSettings());
  std::string written;
  // Opened in binary mode, because text mode on Windows would turn each "\r\n" into "\n" and hide
  // the line ends being checked. If the file cannot be opened, the text stays empty and the
  // comparison below fails.
  if (FILE* file = std::fopen(settingsFile_.c_str(), "rb")) {
    char buffer[512];
    // Reads blocks of up to 512 bytes and appends only the n bytes received; a count of 0 ends the
    // loop, at the end of the file or on an error.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
      written.append(buffer, n);
    std::fclose(file);
  }
  std::string expectedFile;
  for (const auto& e : expected)
    expectedFile += std::string(e.key) + " " + std::to_string(e.value) + "\r\n";
  EXPECT_EQ(written, expectedFile);
}

// The keyword is matched at the start and what follows is ignored, so the width of 260 from the
// file still takes effect.
TEST_F(CommandTest, ReadSettingsAcceptsTrailingCharacters) {
  WriteInt(settingsFile_.c_str(), "Tickwarden.width:", 260);
  dispatch("@Tickwarden.settings.read and more");
  EXPECT_EQ(listWindowSize().cx, 260);
}

// A reconfigure reloads the tasks but keeps the selected index and the scroll
// offset: after a shorter task file the index names no task, so the commands
// on the selected task and Update leave the list as the file gave it (Update
// saying so).
TEST_F(CommandTest, SettingsReadOfAShorterTaskFileKeepsASelectionThatNamesNoTask) {
  // The one task is saved first, and the three that follow exist in memory only. The file and the
  // book therefore disagree until "settings.read" replaces the three with the one.
  setTasks({makeTask(true, Restart, 8, 0, 1, 1, 2030, "from the file")});
  taskBook().saveAsItStands();
  setTasks({makeTask(true, PopupWindow, 9, 0, 1, 1, 2030, "a"),
            makeTask(true, PopupWindow, 10, 0, 1, 1, 2030, "b"),
            makeTask(true, PopupWindow, 11, 0, 1, 1, 2030, "c")});
  TaskBook& book = taskBook();
  const TaskWindowControls& w = taskWindowControls();
  // Index 2 is valid now, with three tasks, and stops naming a task once the list is down to one.
  book.select(2);
  book.scrollTo(2);

  dispatch("@Tickwarden.settings.read");

  ASSERT_EQ(book.tasks().count(), 1);
  EXPECT_STREQ(book.tasks().at(0).text(), "from the file");
  EXPECT_EQ(book.selectedIndex(), 2);
  EXPECT_EQ(book.scrollOffset(), 2);
  for (const char* command : {"@Tickwarden.task.delete", "@Tickwarden.task.active",
                              "@Tickwarden.task.text changed", "@Tickwarden.task.type.1"})
    dispatch(command);
  // Hour 23 is typed so that an Update reaching the remaining task would show: its hour has to
  // stay 8.
  setText(w.hourEdit, "23");
  click(w.updateButton);
  ASSERT_EQ(book.tasks().count(), 1);
  const Task& task = book.tasks().at(0);
  EXPECT_STREQ(task.text(), "from the file");
  EXPECT_TRUE(task.active());
  EXPECT_EQ(task.type(), Restart);
  EXPECT_EQ(task.hour(), 8);
  EXPECT_EQ(savedTaskCount(), 1);
  // The commands show nothing; Update says that its fields went into no task.
  ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
  EXPECT_EQ(fakeWorld().messageBoxes[0].caption, "Tickwarden");
}

}  // namespace
