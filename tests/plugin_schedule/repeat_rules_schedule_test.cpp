// The rules beyond the five words in the minute check: a firing moves a task
// by its rule, an end date retires it, and a task missed for long moves in
// one step.
#include <gtest/gtest.h>

#include <string>

#include "book/task_book.h"
#include "plugin_environment.h"
#include "schedule/minute_scheduler.h"
#include "schedule_fixture.h"
#include "storage/settings.h"
#include "windows/popup_window.h"

namespace {

using RepeatRulesSchedule = ScheduleTest;

// Friday 2024-05-17 10:00.
const SYSTEMTIME kFriday = toSystemTime(wallMilliseconds(2024, 5, 17, 10, 0, 0, 40));

// The rule serves as the task's text as well. The constructor takes no rule, so setRepeat has to
// add it afterwards.
Task ruled(const CivilMinute& when, const char* rule) {
  Task task(true, RunProgram, when, rule, "program.exe", "");
  task.setRepeat(rule);
  return task;
}

}  // namespace

TEST_F(RepeatRulesSchedule, AFiringMovesTheTaskByItsRuleOrRetiresItAtItsEndDate) {
  struct Case {
    const char* rule;
    CivilMinute next;
    bool active;
  };
  // The next minute is counted from the firing at 10:00 on Friday the 17th, so "mon,fri" gives
  // Monday the 20th. The end date itself still counts: two weeks on is 31 May, so an end on the
  // 31st allows the move, while an end on the 30th leaves no occurrence and the task stays at 17
  // May 10:00, inactive.
  const Case cases[] = {
      {"hourly", {2024, 5, 17, 11, 0}, true},
      {"every 45 minutes", {2024, 5, 17, 10, 45}, true},
      {"every 3 days", {2024, 5, 20, 10, 0}, true},
      {"every 2 weeks", {2024, 5, 31, 10, 0}, true},
      {"every 6 months", {2024, 11, 17, 10, 0}, true},
      {"every 2 years", {2026, 5, 17, 10, 0}, true},
      {"mon,fri", {2024, 5, 20, 10, 0}, true},
      {"every 2 weeks until 2024-05-31", {2024, 5, 31, 10, 0}, true},
      // No occurrence left: inactive where it stood, never deleted.
      {"every 2 weeks until 2024-05-30", {2024, 5, 17, 10, 0}, false},
      {"daily until 2024-05-17", {2024, 5, 17, 10, 0}, false},
  };
  // A task whose rule has just ended must stay in the list even with autoDelete on, so the rows
  // expect the same under both settings.
  for (bool autoDelete : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.rule << ", autoDelete " << autoDelete);
      freshCase(autoDelete);
      taskBook().add(ruled({2024, 5, 17, 10, 0}, c.rule));
      EXPECT_EQ(checkDueTasks(kFriday), 1);
      ASSERT_EQ(taskBook().tasks().count(), 1);
      const Task& task = taskBook().tasks().at(0);
      EXPECT_EQ(task.when(), c.next);
      EXPECT_EQ(task.active(), c.active);
      EXPECT_STREQ(task.repeat(), c.rule);
    }
  }
}

TEST_F(RepeatRulesSchedule, ATaskMissedForAYearMovesInOneStepAndFiresOnTheCheckedMinute) {
  freshCase(false);
  // From 10:00 on 2023-05-17 to the checked minute is 366 days, or 527040 minutes, which is 105408
  // steps of five. This task therefore lands on 10:00 and fires, while the one from 09:58 lands on
  // 09:58 and goes on to 10:03. For the three-day rule, 366 days are 122 steps to 2024-05-16
  // 09:00, already passed, so it moves to the 19th. The hourly rule ended in January and has
  // nowhere to go.
  taskBook().add(ruled({2023, 5, 17, 10, 0}, "every 5 minutes"));
  taskBook().add(ruled({2023, 5, 17, 9, 58}, "every 5 minutes"));
  taskBook().add(ruled({2023, 5, 16, 9, 0}, "every 3 days"));
  taskBook().add(ruled({2023, 5, 17, 9, 0}, "every hour until 2024-01-01"));
  // Read after the adds, so that the difference counts just the saves made by the check.
  const unsigned long saves = taskBook().saves();

  EXPECT_EQ(checkDueTasks(kFriday), 1) << "the first one falls on the checked minute";
  const TaskList& tasks = taskBook().tasks();
  ASSERT_EQ(tasks.count(), 4);
  // Ordered: active first, earliest first.
  EXPECT_EQ(tasks.at(0).when(), (CivilMinute{2023, 5, 17, 9, 0}))
      << "an ended rule leaves a stale task as a one-shot one";
  EXPECT_EQ(tasks.at(1).when(), (CivilMinute{2024, 5, 17, 10, 3}));
  EXPECT_EQ(tasks.at(2).when(), (CivilMinute{2024, 5, 17, 10, 5})) << "fired, then moved on";
  EXPECT_EQ(tasks.at(3).when(), (CivilMinute{2024, 5, 19, 9, 0}));
  for (int i = 0; i < tasks.count(); ++i)
    EXPECT_TRUE(tasks.at(i).active());
  EXPECT_EQ(taskBook().saves(), saves + 2) << "one save for the moves, one for the firing";
}

TEST_F(RepeatRulesSchedule, AMissedTaskIsReportedOnceUnderNotify) {
  freshCase(false);
  environment().moduleInstance = GetModuleHandleA(nullptr);
  currentSettings().missedTasks = "notify";
  ASSERT_TRUE(createPopupWindow());
  Task task(true, PopupWindow, CivilMinute{2023, 5, 17, 9, 0}, "Stand up", "", "");
  // By 10:00 on the checked day 11714 occurrences have passed, from 09:00 a year earlier up to
  // 09:45 today. One line in the popup shows that they are reported as a single miss and not one
  // by one.
  task.setRepeat("every 45 minutes");
  taskBook().add(task);

  checkDueTasks(kFriday);
  EXPECT_EQ(popupWindowState().lines.size(), 1u);
  // 366 days are a whole number of 45 minutes: 09:00, 09:45, then 10:30.
  EXPECT_EQ(taskBook().tasks().at(0).when(), (CivilMinute{2024, 5, 17, 10, 30}));
  EXPECT_TRUE(taskBook().tasks().at(0).active());
  destroyPopupWindow();
}
