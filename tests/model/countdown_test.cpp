/*
 * Checks the text that says how far off a task is, first by itself and then inside a formatted
 * row. The current minute is passed in with each case, so no result depends on the real clock. The
 * first test covers units, year end, clock changes and tasks that get no text. The second covers
 * which "$c" in a row is replaced, and when.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/civil_minute_print.h"
#include "model/countdown.h"
#include "model/row_format.h"

namespace {

// Only the due minute and the active flag differ between the tasks of the first table; the other
// fields stay the same.
Task popupAt(const CivilMinute& when, bool active = true) {
  return Task(active, PopupWindow, when, "Tea", "", "");
}

// The test zone is Europe/Berlin: daylight saving from 02:00 on 30 March
// 2031 to 03:00 on 26 October 2031.
TEST(Countdown, FromTheCurrentMinuteInElapsedTime) {
  struct Case {
    CivilMinute now;
    Task task;
    const char* text;
  };
  const CivilMinute now{2031, 7, 20, 11, 22};
  // At most two units are shown, and the rest is cut off, not rounded: 3 days, 4 hours and 37
  // minutes give "in 3 d 4 h". A second unit of zero is left out, so 120 minutes give "in 2 h". A
  // day is 24 elapsed hours, so noon to noon over the October change is 25 hours, "in 1 d 1 h". An
  // inactive task gets no text, even when its time has passed.
  const Case cases[] = {
      {now, popupAt({2031, 7, 20, 11, 23}), "in 1 min"},
      {now, popupAt({2031, 7, 20, 11, 27}), "in 5 min"},
      {now, popupAt({2031, 7, 20, 12, 21}), "in 59 min"},
      {now, popupAt({2031, 7, 20, 12, 22}), "in 1 h"},
      {now, popupAt({2031, 7, 20, 13, 27}), "in 2 h 5 min"},
      {now, popupAt({2031, 7, 20, 13, 22}), "in 2 h"},
      {now, popupAt({2031, 7, 21, 11, 21}), "in 23 h 59 min"},
      {now, popupAt({2031, 7, 21, 11, 22}), "in 1 d"},
      {now, popupAt({2031, 7, 23, 11, 22}), "in 3 d"},
      {now, popupAt({2031, 7, 23, 15, 22}), "in 3 d 4 h"},
      {now, popupAt({2031, 7, 23, 15, 59}), "in 3 d 4 h"},
      {now, popupAt({2031, 9, 1, 11, 22}), "in 43 d"},
      // The year end.
      {{2031, 12, 31, 23, 59}, popupAt({2032, 1, 1, 0, 0}), "in 1 min"},
      {{2031, 12, 31, 23, 50}, popupAt({2032, 1, 1, 1, 5}), "in 1 h 15 min"},
      // Daylight saving starts: 01:50 to 03:10 is 20 minutes.
      {{2031, 3, 30, 1, 50}, popupAt({2031, 3, 30, 3, 10}), "in 20 min"},
      {{2031, 3, 29, 12, 0}, popupAt({2031, 3, 30, 12, 0}), "in 23 h"},
      // Daylight saving ends: 01:50 to 03:10 is 2 h 20 min.
      {{2031, 10, 26, 1, 50}, popupAt({2031, 10, 26, 3, 10}), "in 2 h 20 min"},
      {{2031, 10, 25, 12, 0}, popupAt({2031, 10, 26, 12, 0}), "in 1 d 1 h"},
      {now, popupAt(now), "now"},
      {now, popupAt({2031, 7, 20, 11, 21}), "overdue"},
      {now, popupAt({2030, 12, 24, 18, 0}), "overdue"},
      {now, popupAt({2031, 7, 20, 11, 27}, false), ""},
      {now, popupAt(now, false), ""},
      {now, popupAt({2030, 1, 1, 0, 0}, false), ""},
      // Fields that name no real minute.
      {now, popupAt({2031, 7, 20, 24, 0}), ""},
      {now, popupAt({2031, 7, 20, 11, 60}), ""},
      {now, popupAt({2031, 6, 31, 9, 0}), ""},
      {now, popupAt({2031, 2, 29, 9, 0}), ""},
      {now, popupAt({2031, 13, 1, 9, 0}), ""},
      {now, popupAt({0, 7, 20, 9, 0}), ""},
      {now, popupAt({2031, 7, 20, -1, 0}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.now << " to " << c.task.when());
    EXPECT_EQ(countdownText(c.task, LocalNow{c.now}), c.text);
  }
}

TEST(Countdown, OnlyAFormatThatAsksForItCountsDown) {
  const LocalNow now{{2031, 7, 20, 11, 22}};
  const Task tea(true, PopupWindow, CivilMinute{2031, 7, 20, 11, 27}, "Tea", "", "");
  const Task prices(true, PopupWindow, CivilMinute{2031, 7, 20, 11, 27}, "$c off", "", "");
  struct Case {
    const char* format;
    // A reference, so the tasks have to be declared before the table and outlive it.
    const Task& task;
    const char* row;
  };
  // Only the first "$c" of a row is replaced. With "$t ($c)" the task's text makes it "$c off
  // ($c)", and the countdown lands in the text. The format "$t" alone has no "$c" of its own, so
  // the one in the text stays as it is. The placeholder is matched by case, which leaves "$C"
  // alone.
  const Case cases[] = {
      {"$c  $t", tea, "in 5 min  Tea"},
      {"$h:$i $c", tea, "11:27 in 5 min"},
      {"$c $c", tea, "in 5 min $c"},
      {"$t", prices, "$c off"},
      // The text comes in before "$c" is replaced, as with every placeholder.
      {"$t ($c)", prices, "in 5 min off ($c)"},
      {"$C", tea, "$C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(formatRow(c.format, c.task, now), c.row);
  }
  EXPECT_TRUE(formatShowsCountdown("$c  $t"));
  EXPECT_FALSE(formatShowsCountdown("$d.$m.$y $h:$i $t"));
  // Without a clock reading the row stays as it always was.
  EXPECT_EQ(formatRow("$c  $t", tea), "$c  Tea");
}

}  // namespace
