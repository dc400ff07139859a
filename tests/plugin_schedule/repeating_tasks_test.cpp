// Tasks with a repeat rule: a firing moves them on instead of retiring them,
// and a minute of theirs that passed unchecked moves them on without firing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/task_book.h"
#include "host_api.h"
#include "schedule/minute_scheduler.h"
#include "schedule_fixture.h"
#include "settings/settings_store.h"
#include "support/file_bytes.h"
#include "support/task_keys.h"

namespace {

using RepeatingTasks = ScheduleTest;

// Friday 2024-05-17 10:00.
const SYSTEMTIME kFriday = toSystemTime(wallMilliseconds(2024, 5, 17, 10, 0, 0, 40));

// Works on its own copy of the task, so a task passed in by name keeps the rule it had.
Task ruled(Task task, const char* word) {
  task.setRepeat(word);
  return task;
}

// The name becomes both the text and the program. That lets findTask look the task up by text and
// launched() expect the same name in the recorded call.
Task at(int year, int month, int day, int hour, int minute, const char* name, const char* word) {
  return ruled(Task(true, RunProgram, CivilMinute{year, month, day, hour, minute}, name, name, ""),
               word);
}

// Looks a task up by its text, because a move can change its place in the list. The pointer leads
// into the book's own list, so fetch it after the check. Null means that the task is gone, which
// the autoDelete case relies on.
const Task* findTask(const char* name) {
  const TaskList& tasks = taskBook().tasks();
  for (int i = 0; i < tasks.count(); ++i)
    if (std::string(tasks.at(i).text()) == name)
      return &tasks.at(i);
  return nullptr;
}

// The line that the fake platform records for a launch without owner window, parameters or
// directory. It has to match the recorder's format character for character.
std::string launched(const std::string& program) {
  return "shell no-owner \"open\" \"" + program + "\" \"\" null show " +
         std::to_string(SW_SHOWNORMAL);
}

}  // namespace

TEST_F(RepeatingTasks, AFiringMovesTheTaskOnAndKeepsItActive) {
  struct Case {
    const char* word;
    CivilMinute next;
  };
  // The 17th is a Friday, so "weekdays" skips the weekend to Monday the 20th, where "daily" goes
  // to Saturday the 18th.
  const Case cases[] = {
      {"daily", {2024, 5, 18, 10, 0}},  {"weekdays", {2024, 5, 20, 10, 0}},
      {"weekly", {2024, 5, 24, 10, 0}}, {"monthly", {2024, 6, 17, 10, 0}},
      {"yearly", {2025, 5, 17, 10, 0}},
  };
  for (bool autoDelete : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.word << ", autoDelete " << autoDelete);
      [&] {  // an ASSERT ends this row only
        const std::string file = freshCase(autoDelete);
        TaskBook& book = taskBook();
        book.add(ruled(taskDueAt(kFriday, "due"), c.word));
        book.select(0);
        // Taken after the add and the selection, so that just the check's own save is measured.
        const unsigned long savesBefore = book.saves();

        EXPECT_EQ(checkDueTasks(kFriday), 1);
        EXPECT_EQ(fakeWorld().calls, std::vector<std::string>{launched("due")});
        ASSERT_EQ(book.tasks().count(), 1) << "autoDelete never removes a task with a rule";
        const Task& task = book.tasks().at(0);
        EXPECT_TRUE(task.active());
        EXPECT_EQ(task.when(), c.next);
        EXPECT_STREQ(task.repeat(), c.word);
        EXPECT_EQ(book.selectedIndex(), 0);
        EXPECT_EQ(book.saves(), savesBefore + 1) << "saved once";
        // The fallbacks differ from the expected values (false, 0 and an empty string), so a key
        // missing from the file fails the test instead of passing by default.
        EXPECT_TRUE(ReadBool(file.c_str(), taskKey(0, "active").c_str(), false));
        EXPECT_EQ(ReadInt(file.c_str(), taskKey(0, "day").c_str(), 0), c.next.day);
        EXPECT_STREQ(ReadString(file.c_str(), taskKey(0, "repeat").c_str(), ""), c.word);

        // The same minute checked again (the clock was set back) fires nothing.
        EXPECT_EQ(checkDueTasks(kFriday), 0);
        // The task now stands at a later minute, so the second check finds nothing due and the
        // list of calls keeps its single launch.
        EXPECT_EQ(fakeWorld().calls.size(), 1u);
      }();
    }
  }
}

TEST_F(RepeatingTasks, AnUnknownWordFiresOnceLikeATaskWithoutARule) {
  for (bool autoDelete : {false, true}) {
    SCOPED_TRACE(::testing::Message() << "autoDelete " << autoDelete);
    [&] {  // an ASSERT ends this row only
      freshCase(autoDelete);
      taskBook().add(ruled(taskDueAt(kFriday, "odd"), "fortnightly"));

      EXPECT_EQ(checkDueTasks(kFriday), 1);
      const Task* task = findTask("odd");
      // A word that is no rule gives the task no protection: autoDelete removes it after the
      // firing. Without autoDelete it turns inactive and keeps the word as it was written.
      if (autoDelete) {
        EXPECT_EQ(task, nullptr);
      } else {
        ASSERT_NE(task, nullptr);
        EXPECT_FALSE(task->active());
        EXPECT_STREQ(task->repeat(), "fortnightly");
      }
    }();
  }
}

TEST_F(RepeatingTasks, APassedMinuteMovesTheTaskOnWithoutFiring) {
  struct Case {
    Task task;
    CivilMinute after;  // where the task stands after the check
  };
  // Each move goes to the first occurrence not before 10:00 on the 17th. Daily at 09:00 is already
  // over today and goes to the 18th, while daily at 11:00 still fits today. Weekly from 3 May
  // passes the 10th and the 17th at 09:00 and reaches the 24th. A yearly 29 February skips years
  // without that date: 2024's has passed, so 2028 is next.
  const Case cases[] = {
      // Missed for days: the next occurrence still to come.
      {at(2024, 5, 14, 9, 0, "daily, earlier time", "daily"), {2024, 5, 18, 9, 0}},
      {at(2024, 5, 14, 11, 0, "daily, later time", "daily"), {2024, 5, 17, 11, 0}},
      {at(2024, 5, 3, 9, 0, "weekly", "weekly"), {2024, 5, 24, 9, 0}},
      {at(2024, 5, 10, 9, 59, "weekdays", "weekdays"), {2024, 5, 20, 9, 59}},
      {at(2023, 1, 31, 12, 0, "monthly on the 31st", "monthly"), {2024, 5, 31, 12, 0}},
      {at(2020, 2, 29, 8, 0, "yearly on 29 February", "yearly"), {2028, 2, 29, 8, 0}},
      // Left as they are: fields that name no minute, no rule, an unknown
      // word, an inactive task, a minute still to come.
      {at(2024, 2, 30, 9, 0, "no such date", "daily"), {2024, 2, 30, 9, 0}},
      {at(2024, 5, 16, 24, 0, "hour 24", "daily"), {2024, 5, 16, 24, 0}},
      {at(2024, 5, 16, 9, 0, "one-shot", ""), {2024, 5, 16, 9, 0}},
      {at(2024, 5, 16, 9, 0, "unknown word", "fortnightly"), {2024, 5, 16, 9, 0}},
      {[] {
         Task t = at(2024, 5, 16, 9, 0, "inactive", "daily");
         t.setActive(false);
         return t;
       }(),
       {2024, 5, 16, 9, 0}},
      {at(2024, 5, 17, 10, 1, "next minute", "daily"), {2024, 5, 17, 10, 1}},
  };
  freshCase(false);
  for (const Case& c : cases)
    taskBook().add(c.task);
  const unsigned long savesBefore = taskBook().saves();

  EXPECT_EQ(checkDueTasks(kFriday), 0);
  EXPECT_TRUE(fakeWorld().calls.empty()) << "nothing fired";
  // Six of the twelve tasks move, yet the count rises by one, so a long list costs a single write.
  EXPECT_EQ(taskBook().saves(), savesBefore + 1) << "all moves saved at once";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task.text());
    [&] {  // an ASSERT ends this row only
      // The moves can reorder the list, so the row's index says nothing about where its task
      // stands now.
      const Task* task = findTask(c.task.text());
      ASSERT_NE(task, nullptr);
      EXPECT_EQ(task->when(), c.after);
      EXPECT_EQ(task->active(), c.task.active());
    }();
  }
}

TEST_F(RepeatingTasks, AnOccurrenceOnTheCheckedMinuteItselfFires) {
  freshCase(false);
  // Daily steps from the 15th reach 10:00 on the 17th, exactly the checked minute. That occurrence
  // counts as due and not as missed, so the task fires before it moves on to the 18th.
  taskBook().add(at(2024, 5, 15, 10, 0, "two days late", "daily"));

  EXPECT_EQ(checkDueTasks(kFriday), 1);
  EXPECT_EQ(fakeWorld().calls, std::vector<std::string>{launched("two days late")});
  EXPECT_EQ(taskBook().tasks().at(0).when(), (CivilMinute{2024, 5, 18, 10, 0}));
}

TEST_F(RepeatingTasks, NothingPassedOrDueLeavesTheFileAlone) {
  const std::string file = freshCase(false);
  taskBook().add(at(2024, 5, 17, 10, 1, "later today", "daily"));
  taskBook().add(at(2024, 5, 16, 9, 0, "no rule", ""));
  const std::string sentinel = "[untouched]\r\n";
  // Replaces the file's content after the adds, so that a later write by the check would show as a
  // difference.
  writeFileBytes(file, sentinel);
  const unsigned long savesBefore = taskBook().saves();

  EXPECT_EQ(checkDueTasks(kFriday), 0);
  EXPECT_EQ(taskBook().saves(), savesBefore);
  // Forces out whatever the check may have left pending. Without it a delayed write could escape
  // the comparison.
  flushSettings();
  EXPECT_EQ(fileBytesOrMissing(file), sentinel);
}

TEST_F(RepeatingTasks, ACountGoesDownInTheFileAtEachFiringAndItsLastMakesTheTaskInactive) {
  const std::string file = freshCase(true);
  TaskBook& book = taskBook();
  // The count is part of the rule's text and is rewritten at a firing: "2 times" becomes "1 time".
  // The last firing has no next minute to move to, so the task stays at 12:00, inactive, and the
  // text still reads "1 time".
  book.add(ruled(taskDueAt(kFriday, "twice"), "every 2 hours 2 times"));

  EXPECT_EQ(checkDueTasks(kFriday), 1);
  ASSERT_EQ(book.tasks().count(), 1);
  EXPECT_TRUE(book.tasks().at(0).active());
  EXPECT_EQ(book.tasks().at(0).when(), (CivilMinute{2024, 5, 17, 12, 0}));
  EXPECT_STREQ(ReadString(file.c_str(), taskKey(0, "repeat").c_str(), ""), "every 2 hours 1 time");

  // Two hours after the first firing, the minute to which the rule has just moved the task.
  SYSTEMTIME noon = kFriday;
  noon.wHour = 12;
  EXPECT_EQ(checkDueTasks(noon), 1);
  EXPECT_EQ(fakeWorld().calls, (std::vector<std::string>{launched("twice"), launched("twice")}));
  ASSERT_EQ(book.tasks().count(), 1) << "autoDelete never removes a task with a rule";
  EXPECT_FALSE(book.tasks().at(0).active());
  EXPECT_EQ(book.tasks().at(0).when(), (CivilMinute{2024, 5, 17, 12, 0}));
  // The fallback is true here, so the test passes only if the file really holds false.
  EXPECT_FALSE(ReadBool(file.c_str(), taskKey(0, "active").c_str(), true));
  EXPECT_STREQ(ReadString(file.c_str(), taskKey(0, "repeat").c_str(), ""), "every 2 hours 1 time");
}
