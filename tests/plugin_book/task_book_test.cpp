// The task book: the one way the tasks change, and what a failed step gets
// back from it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "book/task_book.h"
#include "guard/entry_guard.h"
#include "plugin_environment.h"
#include "settings/settings_store.h"
#include "support/plugin_fixture.h"

namespace {

using Texts = std::vector<std::string>;

int redraws = 0;
int selectionsPutBack = 0;
void countRedraw() {
  ++redraws;
}
void countSelectionPutBack() {
  ++selectionsPutBack;
}

Task taskAt(bool active, int hour, const char* text) {
  return Task(active, PopupWindow, CivilMinute{2031, 7, 20, hour, 0}, text, "", "");
}

Texts texts() {
  Texts all;
  const TaskList& tasks = taskBook().tasks();
  for (int i = 0; i < tasks.count(); ++i)
    all.push_back(tasks.at(i).text());
  return all;
}

class TaskBookTest : public PluginTest {
 protected:
  void SetUp() override {
    folder_ = newTestFolder("tw_book");
    environment().taskFilePath = folder_ + "Tickwarden.tsx";
    setBookHooks(BookHooks{countRedraw, countSelectionPutBack});
    redraws = selectionsPutBack = 0;
    TaskBook& book = taskBook();
    book.add(taskAt(true, 9, "nine"));
    book.add(taskAt(true, 8, "eight"));
    book.add(taskAt(false, 7, "asleep"));
  }
  void TearDown() override {
    endOfMessageSettings();
    removeTestFolder(folder_);
  }

  std::string folder_;
};

TEST_F(TaskBookTest, CommitOrdersKeepingTheSelectionSavesOnceAndRedraws) {
  TaskBook& book = taskBook();
  book.select(0);
  book.commit();
  EXPECT_EQ(texts(), (Texts{"eight", "nine", "asleep"}));
  EXPECT_EQ(book.selectedIndex(), 1) << "the selection follows its task";
  EXPECT_EQ(book.saves(), 1u);
  EXPECT_EQ(redraws, 1);

  book.editTasks().clear();
  book.load();
  EXPECT_EQ(texts(), (Texts{"eight", "nine", "asleep"})) << "the save held the ordered list";
}

TEST_F(TaskBookTest, SavingAsItStandsKeepsTheOrder) {
  taskBook().saveAsItStands();
  taskBook().load();
  EXPECT_EQ(texts(), (Texts{"nine", "eight", "asleep"}));
  EXPECT_EQ(redraws, 1);
}

TEST_F(TaskBookTest, RemovalCarriesTheSelection) {
  struct Case {
    int selected;
    int removed;
    int selectedAfter;
  };
  const Case cases[] = {{2, 0, 1}, {1, 1, -1}, {0, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    resetTaskBook();
    TaskBook& book = taskBook();
    for (const char* text : {"a", "b", "c"})
      book.add(taskAt(true, 9, text));
    book.select(c.selected);
    book.remove(c.removed);
    EXPECT_EQ(book.selectedIndex(), c.selectedAfter);
    EXPECT_EQ(book.tasks().count(), 2);
  }
}

// A failing step gets back the list, the selection and the scroll offset it
// found, and the file is saved again because the step had saved.
TEST_F(TaskBookTest, AFailedStepGetsBackWhatItFoundAndTheFileToo) {
  TaskBook& book = taskBook();
  book.select(1);
  book.scrollTo(1);
  book.saveAsItStands();
  EXPECT_FALSE(runGuarded(GuardedStep{"try"}, [&] {
    book.remove(0);
    book.add(taskAt(true, 6, "six"));
    book.commit();
    book.select(2);
    book.scrollTo(0);
    throw std::runtime_error("late");
  }));
  EXPECT_EQ(texts(), (Texts{"nine", "eight", "asleep"}));
  EXPECT_EQ(book.selectedIndex(), 1);
  EXPECT_EQ(book.scrollOffset(), 1);
  EXPECT_EQ(selectionsPutBack, 1);
  book.editTasks().clear();
  book.load();
  EXPECT_EQ(texts(), (Texts{"nine", "eight", "asleep"}));
}

// The first edit inside an inner step copies for the outer step too: when the
// outer step fails, the inner step's unsaved edit goes as well.
TEST_F(TaskBookTest, AnOuterStepGetsBackWhatAnInnerStepChangedWithoutSaving) {
  TaskBook& book = taskBook();
  EXPECT_FALSE(runGuarded(GuardedStep{"outer"}, [&] {
    EXPECT_TRUE(runGuarded(GuardedStep{"inner"}, [&] { book.editTask(0).setText("renamed"); }));
    throw std::runtime_error("outer fails");
  }));
  EXPECT_EQ(texts(), (Texts{"nine", "eight", "asleep"}));
  EXPECT_EQ(book.saves(), 0u) << "nothing had been saved, so nothing is saved back";
}

// An inner step that fails takes the shared copy back; the outer step then
// copies afresh at its next edit and still gets back what it found.
TEST_F(TaskBookTest, AnOuterStepStillGetsBackAfterAnInnerStepFailed) {
  TaskBook& book = taskBook();
  EXPECT_FALSE(runGuarded(GuardedStep{"outer"}, [&] {
    EXPECT_FALSE(runGuarded(GuardedStep{"inner"}, [&] {
      book.editTask(0).setText("inner edit");
      throw std::runtime_error("inner fails");
    }));
    EXPECT_EQ(texts(), (Texts{"nine", "eight", "asleep"}));
    book.editTask(1).setText("outer edit");
    throw std::runtime_error("outer fails");
  }));
  EXPECT_EQ(texts(), (Texts{"nine", "eight", "asleep"}));
}

TEST_F(TaskBookTest, AFullBookSaysWhatWasNotDoneAndTakesNothing) {
  TaskBook& book = taskBook();
  EXPECT_TRUE(book.hasRoom("nothing happened"));
  while (book.tasks().count() < kMaxTaskCount)
    book.editTasks().append(taskAt(false, 1, "filler"));
  EXPECT_FALSE(book.hasRoom("no new task was made"));
  ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
  EXPECT_EQ(fakeWorld().messageBoxes[0].text,
            "The task list holds 100000 tasks, the most it may hold; no new task was made.");
  EXPECT_EQ(book.add(taskAt(true, 5, "one too many")), -1);
  EXPECT_EQ(book.tasks().count(), kMaxTaskCount);
}

}  // namespace
