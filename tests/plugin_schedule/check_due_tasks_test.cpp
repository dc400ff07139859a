/*
 * Runs checkDueTasks at a fixed time against lists built by hand, then compares what was launched,
 * how the list and the selection stand and what was saved. A case starts with freshCase, whose
 * argument decides whether a fired task is deleted or stays as inactive, and adds its tasks after
 * that. Launches end up as text in the fake world, while the task file is read back through the
 * host's read functions. A launch can also run a hook that changes the list in the middle of a
 * check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/task_book.h"
#include "host_api.h"
#include "plugin_environment.h"
#include "schedule/minute_scheduler.h"
#include "schedule_fixture.h"
#include "settings/settings_store.h"
#include "support/file_bytes.h"
#include "support/list_window_stand_in.h"
#include "support/task_keys.h"
#include "support/window_text.h"
#include "windows/list_window_state.h"
#include "windows/task_window.h"

namespace {

using CheckDueTasks = ScheduleTest;
using Names = std::vector<std::string>;

// A task fires in its own minute only. kEarlier is one minute before and kLater thirty minutes
// after, and neither is due at kNow, so a task that was missed is not made up for here.
const SYSTEMTIME kNow = toSystemTime(wallMilliseconds(2024, 5, 17, 10, 0, 0, 12));
const SYSTEMTIME kEarlier = toSystemTime(wallMilliseconds(2024, 5, 17, 9, 59));
const SYSTEMTIME kLater = toSystemTime(wallMilliseconds(2024, 5, 17, 10, 30));

// The line that the fake world records for one launch. The tasks made here use their name both as
// text and as program, so one word identifies a task in the list and in the calls.
std::string launched(const std::string& program) {
  return "shell no-owner \"open\" \"" + program + "\" \"\" null show " +
         std::to_string(SW_SHOWNORMAL);
}

// A plus marks an active task and a minus an inactive one, so one comparison covers order, names
// and state.
Names listNames() {
  Names names;
  const TaskList& tasks = taskBook().tasks();
  for (int i = 0; i < tasks.count(); ++i)
    names.push_back(tasks.at(i).text() + std::string(tasks.at(i).active() ? "+" : "-"));
  return names;
}

std::string selectedName() {
  const Task* selected = taskBook().selectedTask();
  return selected ? selected->text() : "none";
}

void appendAll(const std::vector<Task>& tasks) {
  for (const Task& task : tasks)
    taskBook().add(task);
}

Task inactive(Task task) {
  task.setActive(false);
  return task;
}

TEST_F(CheckDueTasks, FiresEveryActiveDueTaskOnceInListOrder) {
  struct Case {
    bool autoDelete;
    Names listAfter;
  };
  // Without deletion, fired tasks go behind the active ones, and the one fired last stands ahead
  // of the one fired before it: "first" retires, then "second" is put in front of it. With
  // deletion both are gone, but "asleep" stays, since it was inactive and did not fire.
  const Case cases[] = {
      {false, {"later+", "second-", "first-", "asleep-"}},
      {true, {"later+", "asleep-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "autoDelete " << c.autoDelete);
    const std::string file = freshCase(c.autoDelete);
    appendAll({taskDueAt(kNow, "first"), taskDueAt(kNow, "second"), taskDueAt(kLater, "later"),
               inactive(taskDueAt(kNow, "asleep"))});

    EXPECT_EQ(checkDueTasks(kNow), 2);
    EXPECT_EQ(fakeWorld().calls, (Names{launched("first"), launched("second")}));
    EXPECT_EQ(listNames(), c.listAfter) << "autoDelete " << c.autoDelete;

    // The file holds the list as it stands after the last firing.
    const int count = static_cast<int>(c.listAfter.size());
    // The fallback of -1 can never equal the expected size, so a missing count key fails the
    // check.
    EXPECT_EQ(ReadInt(file.c_str(), "Tickwarden.taskCount:", -1), count);
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(::testing::Message() << "task " << i);
      // Cuts off the mark that listNames adds, so "second-" is looked up in the file as "second".
      const std::string name = c.listAfter[i].substr(0, c.listAfter[i].size() - 1);
      EXPECT_STREQ(ReadString(file.c_str(), taskKey(i, "text").c_str(), "?"), name.c_str());
      EXPECT_EQ(ReadBool(file.c_str(), taskKey(i, "active").c_str(), false),
                c.listAfter[i].back() == '+');
    }
  }
}

// A launch can run a message loop in which a command changes the list: the
// task that fired is retired, wherever it stands by then, and a task that a
// command deleted meanwhile takes no other task with it.
TEST_F(CheckDueTasks, TheFiredTaskIsRetiredEvenWhenTheListChangedDuringItsAction) {
  struct Case {
    const char* during;
    Names listAfter;
  };
  // In the first case "early" takes index 0 and pushes "due" to index 1 during the launch, so
  // retiring by the old index would hit "early". In the second "due" is already gone, and "later"
  // and "early" must both be left as they are.
  const Case cases[] = {
      {"insert before", {"early+", "later+", "due-"}},
      {"delete it", {"later+", "early-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.during);
    freshCase(false);
    appendAll({taskDueAt(kNow, "due"), taskDueAt(kLater, "later")});
    // A std::string makes the comparisons in the hook compare contents; two char pointers would be
    // compared by address.
    const std::string during = c.during;
    fakeWorld().duringLaunch = [during](const ShellExecuteCall&) {
      TaskBook& book = taskBook();
      if (during == "insert before") {
        book.add(taskDueAt(kEarlier, "early"));  // active: it orders first
        int selected = book.selectedIndex();
        book.editTasks().orderTasks(selected);
        book.select(selected);
      } else {
        book.add(inactive(taskDueAt(kEarlier, "early")));
        for (int i = 0; i < book.tasks().count(); ++i)
          if (book.tasks().at(i).text() == std::string("due"))
            book.remove(i);
      }
    };

    // The result counts firings, so it is 1 even when the fired task was deleted before it could
    // be retired.
    EXPECT_EQ(checkDueTasks(kNow), 1);
    EXPECT_EQ(fakeWorld().calls, (Names{launched("due")}));
    EXPECT_EQ(listNames(), c.listAfter);
  }
}

TEST_F(CheckDueTasks, SelectionStaysOnItsTask) {
  struct Case {
    bool autoDelete;
    const char* selected;
    const char* selectedAfter;
  };
  // Deleting the selected task leaves no selection and does not pass it to a neighbour. "after"
  // moves from index 2 to 1 when "due" is deleted and must still be selected, so the selection has
  // to follow the task and not the number.
  const Case cases[] = {
      {true, "due", "none"}, {true, "before", "before"}, {true, "after", "after"},
      {false, "due", "due"}, {false, "after", "after"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "autoDelete " << c.autoDelete << ", selected " << c.selected);
    freshCase(c.autoDelete);
    appendAll({taskDueAt(kEarlier, "before"), taskDueAt(kNow, "due"), taskDueAt(kLater, "after")});
    // Selects by name, so that the rows do not depend on where a task stands in the list.
    for (int i = 0; i < 3; ++i)
      if (taskBook().tasks().at(i).text() == std::string(c.selected))
        taskBook().select(i);

    EXPECT_EQ(checkDueTasks(kNow), 1);
    EXPECT_EQ(selectedName(), c.selectedAfter)
        << "autoDelete " << c.autoDelete << ", selected " << c.selected;
  }
}

TEST_F(CheckDueTasks, UnknownTypeActsNotButIsRetiredAndSaved) {
  for (bool autoDelete : {false, true}) {
    for (int type : {-1, 6}) {
      SCOPED_TRACE(::testing::Message() << "type " << type << ", autoDelete " << autoDelete);
      const std::string file = freshCase(autoDelete);
      appendAll({taskDueAt(kNow, "odd", type)});

      // The task counts as fired although nothing is launched. If it were skipped instead, it
      // would stay active and due.
      EXPECT_EQ(checkDueTasks(kNow), 1);
      EXPECT_TRUE(fakeWorld().calls.empty());
      EXPECT_EQ(listNames(), autoDelete ? Names{} : Names{"odd-"});
      EXPECT_EQ(ReadInt(file.c_str(), "Tickwarden.taskCount:", -1), autoDelete ? 0 : 1);
      if (!autoDelete) {
        // The fallback is true, so a missing key fails here as well as a task that was saved as
        // active.
        EXPECT_FALSE(ReadBool(file.c_str(), "Tickwarden.task[0].active:", true));
      }
    }
  }
}

TEST_F(CheckDueTasks, NothingDueTouchesNeitherFileNorList) {
  // With deletion switched on, a task that fired by mistake would be missing from the list below.
  const std::string file = freshCase(true);
  // Due a minute later, a day later, a month later, a year later, an hour later.
  const SYSTEMTIME notDue[] = {
      toSystemTime(wallMilliseconds(2024, 5, 17, 10, 1)),
      toSystemTime(wallMilliseconds(2024, 5, 18, 10, 0)),
      toSystemTime(wallMilliseconds(2024, 6, 17, 10, 0)),
      toSystemTime(wallMilliseconds(2025, 5, 17, 10, 0)),
      toSystemTime(wallMilliseconds(2024, 5, 17, 11, 0)),
  };
  for (const SYSTEMTIME& when : notDue)
    taskBook().add(taskDueAt(when, "not yet"));
  // A sentinel in place of the task file shows any rewrite.
  const std::string sentinel = "[untouched]\r\n";
  writeFileBytes(file, sentinel);
  const HWND listWindow = createListWindowStandIn(0, 0, 4, 4);
  ASSERT_NE(listWindow, nullptr);
  BitmapHandle& listImage = listWindowState().image;
  HDC screen = GetDC(nullptr);
  // Stands for the cached list image. It is still set as long as nothing has asked for the list to
  // be redrawn.
  listImage.reset(CreateCompatibleBitmap(screen, 4, 4));
  ReleaseDC(nullptr, screen);

  EXPECT_EQ(checkDueTasks(kNow), 0);
  // The flush comes before the file is read, so that a save not yet on disk would show up too.
  flushSettings();
  EXPECT_EQ(fileBytesOrMissing(file), sentinel);
  EXPECT_TRUE(listImage) << "the list was redrawn";
  EXPECT_EQ(listNames(), Names(5, "not yet+"));
  EXPECT_TRUE(fakeWorld().calls.empty());

  // A firing drops the cached list image.
  taskBook().add(taskDueAt(kNow, "now"));
  // The same minute is checked a second time and still fires the task added since, so a check that
  // found nothing does not use up its minute.
  EXPECT_EQ(checkDueTasks(kNow), 1);
  EXPECT_FALSE(listImage);
  flushSettings();
  EXPECT_NE(fileBytesOrMissing(file).find("Tickwarden.taskCount:"), std::string::npos);
  DestroyWindow(listWindow);
}

TEST_F(CheckDueTasks, LeavesTheTaskDefinitionWindowAlone) {
  for (bool visible : {true, false}) {
    SCOPED_TRACE(visible ? "editor visible" : "editor hidden");
    [&] {  // an ASSERT ends this row only
      freshCase(false);
      environment().moduleInstance = GetModuleHandleA(nullptr);
      ASSERT_TRUE(createTaskWindow());
      const TaskWindowControls& editor = taskWindowControls();
      // Differs from the hour of the due task, which is 10, so filling the fields again from that
      // task would overwrite it visibly.
      SetWindowTextA(editor.hourEdit, "07");
      ShowWindow(editor.window, visible ? SW_SHOWNOACTIVATE : SW_HIDE);
      appendAll({taskDueAt(kNow, "due")});
      // The task that fires is also the selected one, the case in which a change would most easily
      // carry over to the editor.
      taskBook().select(0);

      EXPECT_EQ(checkDueTasks(kNow), 1);
      // IsWindowVisible promises only a nonzero value for true, so it is turned into a bool before
      // the comparison.
      EXPECT_EQ(IsWindowVisible(editor.window) != FALSE, visible);
      EXPECT_EQ(windowText(editor.hourEdit), "07");

      destroyTaskWindow();
    }();
  }
}

}  // namespace
