/*
 * Checks the countdown that runs before a power action. join adds a task with a number of seconds,
 * tick takes one second off, and the strongest joined action leads and gives the headline.
 * Strength decides whether a later task restarts the count or just joins it; the texts of the
 * joined tasks are gathered either way.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "model/power_warning.h"

namespace {

Task powerTask(int type, const char* text) {
  return Task(true, static_cast<int16_t>(type), CivilMinute{2031, 7, 20, 23, 0}, text, "", "");
}

}  // namespace

// Values above the limit are cut to it, so 601 gives 600, while zero and negative ones turn the
// warning off.
TEST(PowerWarningSeconds, OneSecondToTenMinutesAboveIsTenMinutesElseOff) {
  struct Case {
    int value;
    int seconds;
  };
  const Case cases[] = {{0, 0},     {1, 1},         {60, 60}, {600, 600},
                        {601, 600}, {INT_MAX, 600}, {-1, 0},  {INT_MIN, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(powerWarningSecondsFrom(c.value), c.seconds) << c.value;
}

TEST(PowerStrength, ShutdownOverRestartOverLogoffOverSuspendAndNoneForTheOthers) {
  EXPECT_GT(powerStrength(Shutdown), powerStrength(Restart));
  EXPECT_GT(powerStrength(Restart), powerStrength(Logoff));
  EXPECT_GT(powerStrength(Logoff), powerStrength(Suspend));
  EXPECT_TRUE(isPowerAction(Suspend));
  for (const int type : {static_cast<int>(PopupWindow), static_cast<int>(RunProgram), -1, 6})
    EXPECT_FALSE(isPowerAction(type)) << type;
  EXPECT_EQ(powerActionName(Shutdown), "Shutdown");
  EXPECT_EQ(powerActionName(Logoff), "Logoff");
  EXPECT_EQ(powerActionName(RunProgram), "");
}

TEST(PowerWarning, CountsDownToZeroOnceASecond) {
  PowerWarning warning;
  EXPECT_FALSE(warning.pending());
  EXPECT_EQ(warning.headline(), "");
  warning.join(powerTask(Shutdown, "Night"), 3);
  ASSERT_TRUE(warning.pending());
  EXPECT_EQ(warning.headline(), "Shutdown in 3 s");
  EXPECT_FALSE(warning.tick());
  EXPECT_FALSE(warning.tick());
  EXPECT_EQ(warning.headline(), "Shutdown in 1 s");
  // Three seconds take three ticks: two return false and leave 1, the third reaches 0 and returns
  // true. The task stays in the warning, so its text can still be read.
  EXPECT_TRUE(warning.tick());
  EXPECT_EQ(warning.secondsLeft(), 0);
  EXPECT_EQ(warning.taskTexts(), "Night");
}

// A stronger action takes the lead and the full warning again; an equal or
// weaker one joins and the end stays.
TEST(PowerWarning, JoiningTasks) {
  struct Case {
    const char* name;
    int first;
    int second;
    int leader;  // index of the task whose action runs
    int secondsLeftAfterJoin;
    std::string headline;
  };
  const Case cases[] = {
      {"stronger restarts the count", Logoff, Shutdown, 1, 10, "Shutdown in 10 s"},
      {"weaker keeps the end", Shutdown, Suspend, 0, 6, "Shutdown in 6 s"},
      {"equal keeps the first and the end", Restart, Restart, 0, 6, "Restart in 6 s"},
      {"suspend overtaken by logoff", Suspend, Logoff, 1, 10, "Logoff in 10 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PowerWarning warning;
    warning.join(powerTask(c.first, "one"), 10);
    // Four ticks bring 10 down to 6, so the seconds after the join tell a kept end (6) from a
    // restarted count (10).
    for (int i = 0; i < 4; ++i)
      warning.tick();
    warning.join(powerTask(c.second, "two"), 10);
    // Counts in joining order; with two Restart tasks it is what shows that the first one still
    // leads.
    EXPECT_EQ(warning.leaderIndex(), static_cast<size_t>(c.leader));
    EXPECT_EQ(warning.leader().type(), c.leader == 0 ? c.first : c.second);
    EXPECT_EQ(warning.secondsLeft(), c.secondsLeftAfterJoin);
    EXPECT_EQ(warning.headline(), c.headline);
    EXPECT_EQ(warning.taskTexts(), "one / two");
    EXPECT_EQ(warning.tasks().size(), 2u);
  }
}

TEST(PowerWarning, EmptyTextsAreLeftOutOfTheTexts) {
  PowerWarning warning;
  warning.join(powerTask(Logoff, ""), 5);
  EXPECT_EQ(warning.taskTexts(), "");
  warning.join(powerTask(Logoff, "Backup done"), 5);
  warning.join(powerTask(Suspend, ""), 5);
  warning.join(powerTask(Suspend, "Lunch"), 5);
  // Two of the four tasks have no text, and they leave no stray separator behind.
  EXPECT_EQ(warning.taskTexts(), "Backup done / Lunch");
}
