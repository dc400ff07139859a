#include <gtest/gtest.h>

#include <climits>

#include "model/civil_minute_print.h"
#include "model/snooze.h"

TEST(SnoozeMinutes, OneMinuteToADayElseOff) {
  struct Case {
    int value;
    int minutes;
  };
  const Case cases[] = {{0, 0},  {1, 1},     {5, 5},       {1440, 1440}, {1441, 0},
                        {-1, 0}, {-1440, 0}, {INT_MAX, 0}, {INT_MIN, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(snoozeMinutesFrom(c.value), c.minutes) << c.value;
}

TEST(SnoozeMinutes, CaptionFitsTheButtonText) {
  EXPECT_EQ(snoozeCaption(5), "Snooze 5 min");
  // The styled button draws at most 19 characters of its caption.
  EXPECT_EQ(snoozeCaption(kMaxSnoozeMinutes), "Snooze 1440 min");
  EXPECT_LE(snoozeCaption(kMaxSnoozeMinutes).size(), 19u);
}

TEST(SnoozeMinute, AcrossMidnightMonthAndYearEndsAndDaylightSaving) {
  struct Case {
    LocalNow now;
    int minutes;
    CivilMinute when;
  };
  const Case cases[] = {
      {{{2031, 7, 20, 11, 22}}, 5, {2031, 7, 20, 11, 27}},
      {{{2031, 7, 20, 23, 58}}, 5, {2031, 7, 21, 0, 3}},
      {{{2031, 7, 31, 23, 50}}, 15, {2031, 8, 1, 0, 5}},
      {{{2031, 4, 30, 23, 59}}, 1, {2031, 5, 1, 0, 0}},
      {{{2031, 2, 28, 23, 59}}, 1, {2031, 3, 1, 0, 0}},
      {{{2032, 2, 28, 23, 59}}, 1, {2032, 2, 29, 0, 0}},
      {{{2031, 12, 31, 23, 30}}, 45, {2032, 1, 1, 0, 15}},
      {{{2031, 7, 20, 11, 22}}, 1440, {2031, 7, 21, 11, 22}},
      // Daylight saving starts at 02:00 on 30 March 2031: 02:05 is never shown.
      {{{2031, 3, 30, 1, 55}}, 10, {2031, 3, 30, 3, 5}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(snoozeMinute(c.now, c.minutes), c.when) << c.now.minute << " + " << c.minutes;
}
