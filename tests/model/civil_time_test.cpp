/*
 * Checks the calendar arithmetic between dates, day numbers and weekdays. Day 0 is 1 January 1970,
 * weekday 0 is Sunday, and valid years run from 1 to 9999. The first test walks through that whole
 * range day by day. The others pin single values, the limits of each field, the order of minutes,
 * and steps in clock time across month and year ends.
 */
#include <gtest/gtest.h>

#include "model/civil_minute_print.h"
#include "model/civil_time.h"

TEST(CivilTime, EveryDayFromYear1To9999FollowsItsPredecessor) {
  // Walking the calendar by month lengths: day numbers rise by one, convert
  // back to the same date, and the weekday advances by one.
  int64_t expected = daysFromCivil(1, 1, 1);
  // From year 1 to 1970 there are 1969 years: 1969 * 365 is 718685, and 492 - 19 + 4 = 477 leap
  // days bring it to 719162.
  ASSERT_EQ(expected, -719162);
  ASSERT_EQ(weekdayFromDays(expected), 1);  // a Monday
  int weekday = 1;
  for (int year = 1; year <= 9999; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= daysInMonth(year, month); ++day) {
        const int64_t days = daysFromCivil(year, month, day);
        if (days != expected || civilFromDays(days, 0, 0) != CivilMinute{year, month, day, 0, 0} ||
            weekdayFromDays(days) != weekday) {
          // Ends the test at the first wrong day. One slip would otherwise shift all later days
          // and give a message for each of them.
          FAIL() << year << "-" << month << "-" << day << " is day " << days;
        }
        ++expected;
        weekday = (weekday + 1) % 7;
      }
    }
  }
}

TEST(CivilTime, KnownDaysAndWeekdays) {
  EXPECT_EQ(daysFromCivil(1970, 1, 1), 0);
  EXPECT_EQ(weekdayFromDays(0), 4);  // Thursday
  // The last day that a signed 32-bit count of seconds reaches: 24855 * 86400 is 2147472000, just
  // under 2147483647.
  EXPECT_EQ(daysFromCivil(2038, 1, 19), 24855);
  EXPECT_EQ(daysFromCivil(2031, 7, 20), 22480);
  EXPECT_EQ(weekdayFromDays(22480), 0);  // Sunday
  EXPECT_EQ(weekdayFromDays(daysFromCivil(2031, 7, 18)), 5);
  // Day -1, the day before the Thursday above, so weekdays must also come out right for negative
  // day numbers.
  EXPECT_EQ(weekdayFromDays(daysFromCivil(1969, 12, 31)), 3);
}

TEST(CivilTime, LeapYearsAndValidMinutes) {
  EXPECT_TRUE(isLeapYear(2000));
  EXPECT_TRUE(isLeapYear(2032));
  // 1900 and 2100 divide by 100 but not by 400, so unlike 2000 they have no 29 February.
  EXPECT_FALSE(isLeapYear(1900));
  EXPECT_FALSE(isLeapYear(2100));
  EXPECT_FALSE(isLeapYear(2031));
  EXPECT_EQ(daysInMonth(2032, 2), 29);
  EXPECT_EQ(daysInMonth(2100, 2), 28);
  EXPECT_EQ(daysInMonth(2031, 13), 0);

  EXPECT_TRUE(isValidMinute({2031, 7, 20, 0, 0}));
  EXPECT_TRUE(isValidMinute({9999, 12, 31, 23, 59}));
  EXPECT_TRUE(isValidMinute({1, 1, 1, 0, 0}));
  // Each row breaks a single field, so a missing check cannot hide behind another one.
  const CivilMinute invalid[] = {
      {2031, 4, 31, 8, 0}, {2031, 2, 29, 8, 0},  {2031, 13, 1, 8, 0},  {2031, 0, 1, 8, 0},
      {2031, 7, 0, 8, 0},  {2031, 7, 20, 24, 0}, {2031, 7, 20, 8, 60}, {2031, 7, 20, -1, 0},
      {0, 1, 1, 0, 0},     {10000, 1, 1, 0, 0},
  };
  for (const CivilMinute& m : invalid)
    EXPECT_FALSE(isValidMinute(m))
        << m.year << "-" << m.month << "-" << m.day << " " << m.hour << ":" << m.minute;
}

TEST(CivilTime, MinuteOrderIsFieldByFieldFromTheYear) {
  const CivilMinute m{2031, 7, 20, 11, 22};
  EXPECT_LT(m, (CivilMinute{2031, 7, 20, 11, 23}));
  EXPECT_LT(m, (CivilMinute{2031, 7, 20, 12, 0}));
  EXPECT_LT(m, (CivilMinute{2031, 8, 1, 0, 0}));
  EXPECT_LT(m, (CivilMinute{2032, 1, 1, 0, 0}));
  // The late hour must not outweigh the earlier day.
  EXPECT_GT(m, (CivilMinute{2031, 7, 19, 23, 59}));
  EXPECT_EQ(m, (CivilMinute{2031, 7, 20, 11, 22}));
  EXPECT_LE(m, m);
  EXPECT_GE(m, m);
  EXPECT_NE(m, (CivilMinute{2031, 7, 20, 11, 21}));
}

TEST(CivilTime, WallClockArithmeticCrossesDayMonthAndYearEnds) {
  struct Case {
    CivilMinute from;
    int64_t minutes;
    CivilMinute to;
  };
  // The row with 366 * 1440 minutes ends on the same date a year later because 29 February 2032
  // lies in between.
  const Case cases[] = {
      {{2031, 7, 20, 11, 22}, 25, {2031, 7, 20, 11, 47}},
      {{2031, 1, 31, 23, 50}, 15, {2031, 2, 1, 0, 5}},
      {{2031, 12, 31, 23, 59}, 1, {2032, 1, 1, 0, 0}},
      {{2032, 2, 28, 23, 0}, 120, {2032, 2, 29, 1, 0}},
      {{2032, 3, 1, 0, 10}, -20, {2032, 2, 29, 23, 50}},
      {{2031, 7, 20, 11, 22}, 366 * 1440, {2032, 7, 20, 11, 22}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(addWallMinutes(c.from, c.minutes), c.to) << c.minutes;
  }
  // 365 days lead to 28 February 2033, and the last one to 1 March.
  EXPECT_EQ(addDays({2032, 2, 29, 12, 0}, 366), (CivilMinute{2033, 3, 1, 12, 0}));
  EXPECT_EQ(addDays({2031, 12, 31, 7, 5}, 1), (CivilMinute{2032, 1, 1, 7, 5}));
  EXPECT_EQ(addDays({2031, 3, 1, 7, 5}, -1), (CivilMinute{2031, 2, 28, 7, 5}));
}
