// The rules beyond the five words through the commands that set them: the
// stored text of task.add and task.repeat, the Repeat menu's number items,
// and the task window's button.
#include <gtest/gtest.h>

#include <string>

#include "book/task_book.h"
#include "plugin_editing/editing_fixture.h"
#include "support/fake_platform.h"
#include "windows/task_window.h"

namespace {

using RepeatRulesCommands = EditingTest;

// Leaves the given task alone in the book and selected, so that the next command acts on it and
// selectedTask() reads the result.
void selectOnly(Task task) {
  TaskBook& book = taskBook();
  book.editTasks().clear();
  book.editTasks().append(task);
  book.select(0);
}

}  // namespace

TEST_F(RepeatRulesCommands, RepeatAndTheNumberItemsStoreTheRuleAsWritten) {
  struct Case {
    const char* command;
    const char* stored;
  };
  // Runs of blanks and tabs shrink to one space, but the order in "fri,mon" and the count in
  // "every 1 days" stay as typed. The number items build the rule themselves, so 1 gives "every
  // week" and not "every 1 weeks".
  const Case cases[] = {
      {"@Tickwarden.task.repeat every 2 weeks", "every 2 weeks"},
      {"@Tickwarden.task.repeat every  3\tdays   until 2031-12-31",
       "every 3 days until 2031-12-31"},
      {"@Tickwarden.task.repeat fri,mon", "fri,mon"},
      {"@Tickwarden.task.repeat hourly", "hourly"},
      {"@Tickwarden.task.repeat every 1 days", "every 1 days"},
      {"@Tickwarden.task.repeat.days 3", "every 3 days"},
      {"@Tickwarden.task.repeat.weeks 1", "every week"},
      {"@Tickwarden.task.repeat.months 999", "every 999 months"},
      {"@Tickwarden.task.repeat none", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Task task = makeTask(true, PopupWindow, 7, 30, 21, 7, 2031, "task");
    // No row expects "daily", so a command that did nothing would fail in each of them, also in
    // the one that stores an empty rule.
    task.setRepeat("daily");
    selectOnly(task);
    dispatch(c.command);
    EXPECT_TRUE(fakeWorld().messageBoxes.empty());
    EXPECT_STREQ(selectedTask().repeat(), c.stored);
    // 2031-07-21 is a Monday, a listed day of "fri,mon", so even the weekday rule has no reason to
    // move the task.
    EXPECT_EQ(selectedTask().when(), (CivilMinute{2031, 7, 21, 7, 30})) << "the minute stays";
  }
}

TEST_F(RepeatRulesCommands, ACountThatMakesNoRuleShowsOneBoxAndChangesNothing) {
  struct Case {
    const char* command;
    const char* text;
  };
  // The number item turns 1000 into "every 1000 days" before the rule is read, so its box quotes
  // that rule and the same range as a typed one.
  const Case cases[] = {
      {"@Tickwarden.task.repeat every 0 days",
       "The rule \"every 0 days\" cannot be read: N must be a whole number from 1 to 999 for "
       "days."},
      {"@Tickwarden.task.repeat.days 1000",
       "The rule \"every 1000 days\" cannot be read: N must be a whole number from 1 to 999 for "
       "days."},
      {"@Tickwarden.task.repeat mon,mon",
       "The rule \"mon,mon\" cannot be read: a list of weekdays names mon, tue, wed, thu, fri, "
       "sat or sun, each once, separated by commas without blanks."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The fake world keeps its boxes from row to row, and each row counts exactly one.
    fakeWorld().messageBoxes.clear();
    Task task = makeTask(true, PopupWindow, 7, 30, 21, 7, 2031, "task");
    task.setRepeat("weekly");
    selectOnly(task);
    const unsigned long saves = taskBook().saves();
    dispatch(c.command);
    EXPECT_STREQ(selectedTask().repeat(), "weekly");
    EXPECT_EQ(taskBook().saves(), saves);
    ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
    EXPECT_EQ(fakeWorld().messageBoxes[0].text, std::string(c.text) + "\n\n" + c.command);
  }
}

TEST_F(RepeatRulesCommands, AddStoresTheRuleAsWrittenAndSurvivesAReload) {
  // The clock stands on a Sunday. +45 counts from 11:22 and gives 12:07, the seconds being
  // dropped, while "wed,fri" at 07:00 first falls on Wednesday the 23rd.
  setWallClock(wallMilliseconds(2031, 7, 20, 11, 22, 30));
  setTasks({});
  dispatch("@Tickwarden.task.add 07:00 wed,fri  until 2031-12-31 popup Gym");
  dispatch("@Tickwarden.task.add +45 every 45 minutes popup Stand up");
  ASSERT_TRUE(fakeWorld().messageBoxes.empty());
  // Reading the file again makes the checks below see what was saved, not what was still in
  // memory.
  taskBook().load();
  const TaskList& tasks = taskBook().tasks();
  ASSERT_EQ(tasks.count(), 2);
  // The task added second comes first, because the list is ordered by due minute.
  EXPECT_STREQ(tasks.at(0).repeat(), "every 45 minutes");
  EXPECT_EQ(tasks.at(0).when(), (CivilMinute{2031, 7, 20, 12, 7}));
  EXPECT_STREQ(tasks.at(1).repeat(), "wed,fri until 2031-12-31");
  EXPECT_EQ(tasks.at(1).when(), (CivilMinute{2031, 7, 23, 7, 0})) << "the first listed day";
}

TEST_F(RepeatRulesCommands, TheButtonShowsAnyRuleWholeAndStepsOnFromHourly) {
  const HWND button = taskWindowControls().repeatButton;
  Task task = makeTask(false, PopupWindow, 7, 30, 21, 7, 2031, "Stand-up");
  task.setRepeat("mon,tue,wed,thu,fri,sat until 2031-12-31");
  selectOnly(task);
  fillTaskWindow();
  EXPECT_EQ(windowText(button), "mon,tue,wed,thu,fri,sat until 2031-12-31");
  click(taskWindowControls().updateButton);
  EXPECT_STREQ(selectedTask().repeat(), "mon,tue,wed,thu,fri,sat until 2031-12-31")
      << "kept until the user clicks";

  fillTaskWindow();
  // The rule with six weekdays is not one the button steps through, so the click starts the round
  // at "daily".
  click(button);
  EXPECT_EQ(windowText(button), "daily") << "a rule off the round steps to its first rule";
  // The book has its own copy of the task, so the changed one must be put in again.
  task.setRepeat("hourly");
  selectOnly(task);
  fillTaskWindow();
  click(button);
  EXPECT_EQ(windowText(button), "none");
  // The click changed just the button's caption; Update carries it into the task, where "none" is
  // stored as an empty rule.
  click(taskWindowControls().updateButton);
  EXPECT_STREQ(selectedTask().repeat(), "");
}
