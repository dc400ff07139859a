// A minute check between a change and its undo: the undo puts back the
// user's change, never a task that fired meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/task_book.h"
#include "commands/command_dispatcher.h"
#include "schedule/minute_scheduler.h"
#include "schedule_fixture.h"

namespace {

using UndoAcrossCheck = ScheduleTest;
using States = std::vector<std::string>;

const SYSTEMTIME kNow = toSystemTime(wallMilliseconds(2024, 5, 17, 10, 0, 0, 12));
const SYSTEMTIME kLater = toSystemTime(wallMilliseconds(2024, 5, 17, 10, 30));

void command(const std::string& text) {
  dispatchCommand(nullptr, text.c_str());
}

TEST_F(UndoAcrossCheck, ATaskThatFiredStaysRetiredAndTheDeletedOneComesBack) {
  TaskBook& book = taskBook();
  book.add(taskDueAt(kNow, "fires"));
  book.add(taskDueAt(kLater, "deleted"));
  book.commit();
  book.load();
  command("@Tickwarden.task.select deleted");
  command("@Tickwarden.task.delete");
  ASSERT_EQ(taskStates(), (States{"fires+"}));

  // The check falls between the delete and the undo, so "fires" turns from + to - after the
  // deletion was made.
  EXPECT_EQ(checkDueTasks(kNow), 1);
  command("@Tickwarden.task.undo");
  // Putting back the whole list as it stood before the delete would give "fires+" and let that
  // task fire a second time.
  EXPECT_EQ(taskStates(), (States{"deleted+", "fires-"}));
  EXPECT_EQ(savedTaskStates(taskFile_), taskStates());
  // Half an hour on, the count of 1 is the restored task alone; with the firing at 10:00 that
  // makes the two calls expected below.
  EXPECT_EQ(checkDueTasks(kLater), 1) << "the task put back fires at its minute";
  EXPECT_EQ(fakeWorld().calls.size(), 2u) << "\"fires\" fired once";
}

}  // namespace
