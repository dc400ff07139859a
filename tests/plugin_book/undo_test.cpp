// The book's one level of undo: what a saved change can put back, the
// selection after it, and how a minute check's changes meet it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "book/task_book.h"
#include "guard/entry_guard.h"
#include "model/minute_plan.h"
#include "plugin_environment.h"
#include "settings/settings_store.h"
#include "support/plugin_fixture.h"

namespace {

using States = std::vector<std::string>;

constexpr CivilMinute kTen{2031, 7, 20, 10, 0};

Task taskAt(bool active, int hour, const char* text, const char* repeat = "") {
  Task task(active, PopupWindow, CivilMinute{2031, 7, 20, hour, 0}, text, "", "");
  task.setRepeat(repeat);
  return task;
}

// "text+" for an active task, "text-" for an inactive one, and the hour, in
// list order.
States states() {
  States all;
  const TaskList& tasks = taskBook().tasks();
  for (int i = 0; i < tasks.count(); ++i) {
    const Task& task = tasks.at(i);
    all.push_back(task.text() + std::string(task.active() ? "+" : "-") + " " +
                  std::to_string(task.day()) + "." + std::to_string(task.hour()));
  }
  return all;
}

int indexOf(const char* text) {
  const TaskList& tasks = taskBook().tasks();
  for (int i = 0; i < tasks.count(); ++i)
    if (std::string(tasks.at(i).text()) == text)
      return i;
  return -1;
}

std::string selectedText() {
  const Task* selected = taskBook().selectedTask();
  return selected ? selected->text() : "none";
}

void noHook() {}

class UndoTest : public PluginTest {
 protected:
  void SetUp() override {
    folder_ = newTestFolder("tw_undo");
    environment().taskFilePath = folder_ + "Tickwarden.tsx";
    setBookHooks(BookHooks{noHook, noHook});
    startFrom({taskAt(true, 10, "due"), taskAt(true, 11, "later"), taskAt(false, 9, "asleep")});
  }
  void TearDown() override {
    endOfMessageSettings();
    removeTestFolder(folder_);
  }

  // The tasks as a start-up loads them from the file: nothing to undo.
  void startFrom(const std::vector<Task>& tasks) {
    TaskBook& book = taskBook();
    book.clear();
    for (const Task& task : tasks)
      book.add(task);
    book.commit();
    book.load();
    book.commit();
  }

  void undoAndCommit() {
    taskBook().undo();
    taskBook().commit();
  }

  std::string folder_;
};

const States kStart = {"due+ 20.10", "later+ 20.11", "asleep- 20.9"};

TEST_F(UndoTest, UndoPutsBackTheListBeforeTheLastChangeAndASecondUndoTakesThatBack) {
  TaskBook& book = taskBook();
  ASSERT_EQ(states(), kStart);
  EXPECT_FALSE(book.canUndo()) << "nothing to undo after a load";
  const unsigned long saves = book.saves();
  book.undo();
  EXPECT_EQ(states(), kStart);
  EXPECT_EQ(book.saves(), saves);

  const int32_t dueId = book.tasks().at(indexOf("due")).id();
  book.editTask(indexOf("due")).setText("renamed");
  book.remove(indexOf("later"));
  book.commit();
  const States changed = {"renamed+ 20.10", "asleep- 20.9"};
  ASSERT_TRUE(book.canUndo());

  undoAndCommit();
  EXPECT_EQ(states(), kStart);
  EXPECT_EQ(book.tasks().at(indexOf("due")).id(), dueId) << "each task keeps its id";
  book.editTasks().clear();
  book.load();
  EXPECT_EQ(states(), kStart) << "the undo is saved";

  // The load forgot the undo: the same change once more, then undo twice.
  book.editTask(indexOf("due")).setText("renamed");
  book.remove(indexOf("later"));
  book.commit();
  undoAndCommit();
  ASSERT_TRUE(book.canUndo()) << "the undo can be undone";
  undoAndCommit();
  EXPECT_EQ(states(), changed);
  undoAndCommit();
  EXPECT_EQ(states(), kStart);
}

// A save that holds the same tasks, in whatever order, is no change: the
// undo before it stays.
TEST_F(UndoTest, ASaveOfTheSameTasksInAnyOrderLeavesTheUndoAsItWas) {
  TaskBook& book = taskBook();
  book.editTask(indexOf("asleep")).setText("woken");
  book.commit();
  book.editTask(indexOf("woken")).setText("woken");
  book.commit();
  book.saveAsItStands();
  undoAndCommit();
  EXPECT_EQ(states(), kStart);
  undoAndCommit();

  // Saved out of order, then only ordered: the undo is still the hour's.
  book.editTask(indexOf("later")).setHour(8);
  book.saveAsItStands();
  book.commit();
  EXPECT_EQ(states(), (States{"later+ 20.8", "due+ 20.10", "woken- 20.9"}));
  undoAndCommit();
  EXPECT_EQ(states(), (States{"due+ 20.10", "later+ 20.11", "woken- 20.9"}));
}

TEST_F(UndoTest, TheSelectionStaysOnItsTaskElseGoesBackToTheOneSelectedBeforeTheChange) {
  TaskBook& book = taskBook();
  // The selected task was deleted: it comes back selected.
  book.select(indexOf("later"));
  book.remove(indexOf("later"));
  book.commit();
  undoAndCommit();
  EXPECT_EQ(selectedText(), "later");

  // Another task was selected since the change: it stays selected.
  book.editTask(indexOf("asleep")).setText("woken");
  book.commit();
  book.select(indexOf("due"));
  undoAndCommit();
  EXPECT_EQ(selectedText(), "due");

  // A new task selected, undone: back to the task selected before it; with
  // none then, none.
  for (const char* before : {"asleep", "none"}) {
    SCOPED_TRACE(before);
    book.select(indexOf(before));
    book.select(book.add(taskAt(true, 12, "new")));
    book.commit();
    undoAndCommit();
    EXPECT_EQ(indexOf("new"), -1);
    EXPECT_EQ(selectedText(), before);
  }

  // The scroll offset stays within the shorter list.
  for (const char* text : {"a", "b", "c", "d"})
    book.add(taskAt(false, 1, text));
  book.commit();
  book.scrollTo(6);
  undoAndCommit();
  EXPECT_EQ(book.tasks().count(), 3);
  EXPECT_EQ(book.scrollOffset(), 2);
}

TEST_F(UndoTest, NoIdComesBackOnAnotherTask) {
  TaskBook& book = taskBook();
  const int32_t added = book.tasks().at(book.add(taskAt(true, 12, "added"))).id();
  book.commit();
  undoAndCommit();
  const int32_t next = book.tasks().at(book.add(taskAt(true, 13, "next"))).id();
  EXPECT_GT(next, added);
}

// A failed step puts back the undo with the list: an undo afterwards goes
// back past the change before the step, not to the list the step found.
TEST_F(UndoTest, AFailedStepPutsBackTheUndoWithTheList) {
  TaskBook& book = taskBook();
  book.editTask(indexOf("asleep")).setText("woken");
  book.commit();
  EXPECT_FALSE(runGuarded(GuardedStep{"try"}, [&] {
    book.remove(indexOf("due"));
    book.commit();
    throw std::runtime_error("late");
  }));
  EXPECT_EQ(states(), (States{"due+ 20.10", "later+ 20.11", "woken- 20.9"}));
  undoAndCommit();
  EXPECT_EQ(states(), kStart);
}

// The check's changes stand after an undo: the task that fired stays
// retired, with the fields of the undo; a repeating one stays moved on.
TEST_F(UndoTest, AMinuteCheckBetweenAChangeAndItsUndoIsNotUndone) {
  struct Case {
    bool autoDelete;
    States afterUndo;
  };
  const Case cases[] = {
      {false, {"later+ 20.11", "daily+ 21.10", "due- 20.10", "asleep- 20.9"}},
      {true, {"later+ 20.11", "daily+ 21.10", "asleep- 20.9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.autoDelete);
    startFrom({taskAt(true, 10, "due"), taskAt(true, 11, "later"), taskAt(false, 9, "asleep"),
               taskAt(true, 10, "daily", "daily")});
    TaskBook& book = taskBook();
    book.editTask(indexOf("due")).setText("renamed");
    book.editTask(indexOf("daily")).setText("every day");
    book.remove(indexOf("later"));
    book.commit();

    book.apply(planMinute(book.tasks(), kTen, MissedTasksMode::Skip, c.autoDelete));
    ASSERT_TRUE(book.canUndo());
    undoAndCommit();
    EXPECT_EQ(states(), c.afterUndo);
    // Undone again: the list as the check left it.
    undoAndCommit();
    EXPECT_EQ(indexOf("later"), -1);
    EXPECT_EQ(indexOf("due"), -1);
  }
}

// An undo that only the check's change told apart from the list is gone.
TEST_F(UndoTest, AnUndoThatTheCheckLeftEqualToTheListIsGone) {
  TaskBook& book = taskBook();
  book.editTask(indexOf("asleep")).moveTo(kTen);
  book.commit();
  book.editTask(indexOf("asleep")).setActive(true);
  book.commit();
  ASSERT_TRUE(book.canUndo());
  book.apply(planMinute(book.tasks(), kTen, MissedTasksMode::Skip, false));
  EXPECT_FALSE(book.canUndo());
}

}  // namespace
