// A launch may run a message loop (ShellExecute does, for DDE and shell
// extensions) that delivers commands. What such a command does to the list
// stands, the check's own changes stay, and a task that the command deleted
// or changed is not launched afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/task_book.h"
#include "schedule/minute_scheduler.h"
#include "schedule_fixture.h"
#include "storage/settings.h"

namespace {

using Names = std::vector<std::string>;

const SYSTEMTIME kNoon = toSystemTime(wallMilliseconds(2024, 5, 17, 12, 0));

constexpr char kAdd[] = "@Tickwarden.task.add +30 popup Added";
constexpr char kDeleteAll[] = "@Tickwarden.task.delall";
constexpr char kRename[] = "@Tickwarden.task.text Renamed";

Task runTaskAt(int hour, int minute, const char* program) {
  return Task(true, RunProgram, CivilMinute{2024, 5, 17, hour, minute}, program, program, "");
}

Names launched() {
  Names files;
  for (const ShellExecuteCall& launch : fakeWorld().launches)
    files.push_back(launch.file);
  return files;
}

Names boxCaptions() {
  Names captions;
  for (const MessageBoxCall& box : fakeWorld().messageBoxes)
    captions.push_back(box.caption);
  return captions;
}

using CommandsDuringLaunch = ScheduleTest;

// Three run-program tasks, launched at noon either late (missedTasks fire,
// their minutes passed at 9:00, 9:10 and 9:20) or on time (all due at noon),
// and one task for later; the command arrives inside the first launch.
TEST_F(CommandsDuringLaunch, WhatTheCommandDidStandsAndNoTaskItDeletedOrChangedIsLaunched) {
  struct Case {
    bool late;
    bool autoDelete;
    const char* command;
    const char* selected;  // the task the command edits
    Names launches;
    Names listAfter;
  };
  const Names all{"one", "two", "three"};
  const Names added{"Added+", "later+", "three-", "two-", "one-"};
  const Names renamed{"later+", "three-", "Renamed-", "one-"};
  const Case cases[] = {
      {true, false, kAdd, "", all, added},
      {true, false, kDeleteAll, "", {"one"}, {}},
      {true, false, kRename, "two", {"one", "three"}, renamed},
      // Taken out of the list by the check itself: no command reaches them.
      {true, true, kDeleteAll, "", all, {}},
      {false, false, kAdd, "", all, added},
      {false, false, kDeleteAll, "", {"one"}, {}},
      {false, false, kRename, "two", {"one", "three"}, renamed},
      {false, true, kDeleteAll, "", all, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.late ? "late, " : "on time, ") << c.command
                                      << (c.autoDelete ? ", autoDelete" : ""));
    const std::string file = freshCase(c.autoDelete);
    currentSettings().missedTasks = "fire";
    TaskBook& book = taskBook();
    int minute = 0;
    for (const char* name : {"one", "two", "three"}) {
      book.add(c.late ? runTaskAt(9, minute, name) : runTaskAt(12, 0, name));
      minute += 10;
    }
    book.add(runTaskAt(13, 0, "later"));
    for (int i = 0; i < book.tasks().count(); ++i)
      if (book.tasks().at(i).text() == std::string(c.selected))
        book.select(i);
    setWallClock(wallMilliseconds(2024, 5, 17, 12, 0, 5));
    answerEveryBoxWith(IDYES);
    deliverDuringLaunch(1, c.command);

    EXPECT_EQ(checkDueTasks(kNoon), c.late ? 0 : static_cast<int>(c.launches.size()));
    EXPECT_EQ(launched(), c.launches);
    EXPECT_EQ(taskStates(), c.listAfter);
    EXPECT_EQ(savedTaskStates(file), c.listAfter);
    EXPECT_EQ(boxCaptions(), c.command == kDeleteAll ? Names{"Question"} : Names{})
        << "no error box";
  }
}

}  // namespace
