/*
 * Gives schedule commands to a real host and reads back from the task file what it made of them.
 * The first test follows a daily task through its firing, after which the same entry must be
 * active again one day later. The second uses dates in 2031, so that nothing falls due and only
 * the stored rule and first occurrence count.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"
#include "e2e/host_process.h"

namespace {

TEST(ScheduleEndToEnd, ADailyTaskAddedByCommandFiresAndComesBackTomorrow) {
  HostProcess host("schedule");
  ASSERT_TRUE(host.start());
  const HWND popup = host.waitForWindow("TickwardenPopupWindowClass", nullptr, kHostAnswerMs);
  ASSERT_NE(nullptr, popup);

  // The host reads its clock when it handles the command: the minute it chose
  // is read back from the task file, and lies one minute after the sending.
  SYSTEMTIME before, after;
  GetLocalTime(&before);
  SYSTEMTIME due{};
  ASSERT_TRUE(addTask(host, "+1 daily popup Stretch", "Stretch", 1, due))
      << "the task is saved at once";
  GetLocalTime(&after);
  const std::string file = host.taskFile();
  const SavedTask added = savedTask(file, 0);
  EXPECT_TRUE(added.active);
  EXPECT_EQ("daily", added.repeat);
  EXPECT_TRUE(isAt(added, addMinutes(startOfMinute(before), 1)) ||
              isAt(added, addMinutes(startOfMinute(after), 1)))
      << "due at " << describeMinute(due) << ", sent at " << describeMinute(before);
  // Visibility first, then the clock: a popup shown means its minute has come.
  if (IsWindowVisible(popup)) {
    EXPECT_EQ(0u, millisecondsUntil(due)) << "shown before " << describeMinute(due);
  }

  ASSERT_EQ(popup, host.waitForWindow("TickwardenPopupWindowClass", nullptr,
                                      millisecondsUntil(due) + kHostAnswerMs, true))
      << "the task was due at " << describeMinute(due);
  const HWND message = FindWindowExA(popup, nullptr, "EDIT", nullptr);
  ASSERT_NE(nullptr, message);
  EXPECT_EQ("Stretch", windowText(message));
  // 24 * 60 is 1440 minutes: due on the 21st at 10:16, the task must come back on the 22nd at
  // 10:16.
  const SYSTEMTIME tomorrow = addMinutes(due, 24 * 60);
  EXPECT_TRUE(waitForTaskFile(
      [&] {
        // One reading of the task serves all the conditions, and the count of 1 shows that the
        // repeat moved the entry instead of adding another.
        const SavedTask task = savedTask(file, 0);
        return savedTaskCount(file) == 1 && task.active && task.repeat == "daily" &&
               isAt(task, tomorrow);
      },
      kHostAnswerMs))
      << "still active, at " << describeMinute(tomorrow);

  EXPECT_EQ(0u, host.close());
}

TEST(ScheduleEndToEnd, RulesOfAMonthsDayAndOfTimesAreAddedAtTheirFirstOccurrence) {
  HostProcess host("schedule_rules");
  ASSERT_TRUE(host.start());
  SYSTEMTIME rent{}, pills{};
  // Counted from 21 July, the first last day of a month is 31 July, at the 09:00 given.
  ASSERT_TRUE(addTask(host, "2031-07-21 09:00 last day popup Rent", "Rent", 1, rent));
  // The start at 08:30 is already past 8:00 that day, so the first occurrence is 20:00 on 22 July.
  // The rule is saved with its times sorted and padded: "20:00,8:00" becomes "08:00,20:00".
  ASSERT_TRUE(
      addTask(host, "2031-07-22 08:30 daily at 20:00,8:00 3 times popup Pills", "Pills", 2, pills));
  const std::string file = host.taskFile();
  for (int i = 0; i < 2; ++i) {
    const SavedTask task = savedTask(file, i);
    SCOPED_TRACE(task.text);
    EXPECT_TRUE(task.active);
    // Tasks are told apart by their text, so either order in the file will do.
    if (task.text == "Rent") {
      EXPECT_EQ("last day", task.repeat);
      EXPECT_TRUE(isAt(task, SYSTEMTIME{2031, 7, 0, 31, 9, 0, 0, 0})) << describeMinute(rent);
    } else {
      EXPECT_EQ("daily at 08:00,20:00 3 times", task.repeat);
      EXPECT_TRUE(isAt(task, SYSTEMTIME{2031, 7, 0, 22, 20, 0, 0, 0})) << describeMinute(pills);
    }
  }
  EXPECT_TRUE(messageBoxTitles(host).empty());
  EXPECT_EQ(0u, host.close());
}

}  // namespace
