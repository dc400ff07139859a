/*
 * Checks how a Task stores its fields and derives its time key: seconds since 1970-01-01 00:00
 * UTC, with the date read as UTC+1 in summer and winter alike. The tests build tasks from bare
 * dates, and the expected keys come from plain integer arithmetic or literals, so they do not
 * depend on the time zone of the test run. The key tests cover daylight-saving changes,
 * out-of-range fields and the 32-bit limits; the others cover the constructor, the setters and the
 * type numbers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "model/task.h"

namespace {

Task taskAt(int year, int month, int day, int hour, int minute) {
  return Task(false, PopupWindow, CivilMinute{year, month, day, hour, minute}, "", "", "");
}

int32_t keyOf(int year, int month, int day, int hour, int minute) {
  return taskAt(year, month, day, hour, minute).timeKey();
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
long long daysFromCivil(long long y, long long m, long long d) {
  // January and February count as the end of the previous year, which puts a leap day last in its
  // counted year: 2000-02-29 belongs to 1999 here.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted by 399 to round down: year -1
  // gives -400 / 400 = -1, not 0.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yearOfEra = y - era * 400;
  // Days since 1 March, counted from 0: 1 April gives (153 * 1 + 2) / 5 + 1 - 1 = 31.
  const long long dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 years have 146097 days, and 719468 moves day 0 to 1970-01-01. That date has era 4 and
  // dayOfEra 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

// The expected key: the date read as Berlin standard time, UTC+1 all year.
long long berlinStandard(int year, int month, int day, int hour, int minute) {
  // The last 3600 turns UTC+1 into UTC: 1970-01-01 01:00 gives 0 + 3600 - 3600 = 0.
  return daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 - 3600;
}

}  // namespace

TEST(TaskTimeKey, IsStandardTimeInEverySeason) {
  struct Case {
    int year, month, day, hour, minute;
  };
  // On Berlin clocks 02:30 does not exist on 2021-03-28 and comes twice on 2021-10-31, yet each
  // must have exactly one key.
  const Case cases[] = {
      {2000, 6, 15, 9, 30}, {2021, 1, 1, 0, 0},    {2021, 3, 28, 1, 30},  {2021, 3, 28, 2, 30},
      {2021, 3, 28, 3, 30}, {2021, 7, 31, 23, 59}, {2021, 10, 31, 2, 30}, {2021, 12, 31, 12, 0},
      {1999, 2, 28, 6, 5},  {2024, 2, 29, 18, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute);
    EXPECT_EQ(keyOf(c.year, c.month, c.day, c.hour, c.minute),
              berlinStandard(c.year, c.month, c.day, c.hour, c.minute));
  }
}

TEST(TaskTimeKey, MinutesApartAreSixtySecondsEachAcrossDaylightSaving) {
  // March change (02:00 is skipped in local clock time) and October change.
  EXPECT_EQ(keyOf(2021, 3, 28, 1, 30), 1616891400);
  // Two hours after the key above, 7200 seconds, although only one hour really passes between
  // these clock times.
  EXPECT_EQ(keyOf(2021, 3, 28, 3, 30), 1616898600);
  EXPECT_EQ(keyOf(2021, 3, 28, 3, 30) - keyOf(2021, 3, 27, 23, 0), 60 * (4 * 60 + 30));
  EXPECT_EQ(keyOf(2021, 10, 31, 3, 30) - keyOf(2021, 10, 31, 1, 30), 60 * 120);
  // 1 March to 1 November is 245 days of 86400 seconds, with no hour lost to summer time.
  EXPECT_EQ(keyOf(2021, 11, 1, 0, 0) - keyOf(2021, 3, 1, 0, 0), 60LL * 60 * 24 * 245);
}

TEST(TaskTimeKey, OutOfRangeFieldsNormaliseButKeepTheirValues) {
  Task sixty = taskAt(2021, 5, 10, 9, 60);
  // Minute 60 carries into the hour for the key alone; the getters below still return 9 and 60 as
  // given.
  EXPECT_EQ(sixty.timeKey(), keyOf(2021, 5, 10, 10, 0));
  EXPECT_EQ(sixty.minute(), 60);
  EXPECT_EQ(sixty.hour(), 9);

  Task monthZero = taskAt(2021, 0, 15, 8, 0);
  EXPECT_EQ(monthZero.timeKey(), keyOf(2020, 12, 15, 8, 0));
  EXPECT_EQ(monthZero.month(), 0);
  EXPECT_EQ(keyOf(2021, 13, 15, 8, 0), keyOf(2022, 1, 15, 8, 0));
  EXPECT_EQ(keyOf(2021, 4, 31, 8, 0), keyOf(2021, 5, 1, 8, 0));
  // Day 0 is the last day of the month before, here 28 February as 2021 is no leap year.
  EXPECT_EQ(keyOf(2021, 3, 0, 8, 0), keyOf(2021, 2, 28, 8, 0));
}

TEST(TaskTimeKey, OutsideThe32BitRangeIsMinusOne) {
  // 1970-01-01 01:00 Berlin standard time is 00:00 UTC, the first second.
  EXPECT_EQ(keyOf(1970, 1, 1, 1, 0), 0);
  // One minute before the epoch would be -60. Keys are whole minutes, so multiples of 60, and -1
  // can't be mistaken for a real one.
  EXPECT_EQ(keyOf(1970, 1, 1, 0, 59), -1);
  EXPECT_EQ(keyOf(1969, 6, 1, 12, 0), -1);
  EXPECT_EQ(keyOf(1900, 1, 1, 0, 0), -1);
  // 2038-01-19 03:14:07 UTC is the last second; 04:14 local is 03:14:00 UTC.
  EXPECT_EQ(keyOf(2038, 1, 19, 4, 14), 2147483640);
  // One minute more would be 2147483700, above the largest int32_t, 2147483647.
  EXPECT_EQ(keyOf(2038, 1, 19, 4, 15), -1);
  EXPECT_EQ(keyOf(2100, 1, 1, 0, 0), -1);
  EXPECT_GT(keyOf(2037, 12, 31, 23, 59), 0);
  // Extreme field values neither overflow nor crash.
  EXPECT_EQ(keyOf(INT_MIN, 1, 1, 0, 0), -1);
  EXPECT_EQ(keyOf(INT_MAX, 1, 1, 0, 0), -1);
  EXPECT_EQ(keyOf(2000, INT_MIN, 1, 0, 0), -1);
}

TEST(Task, ConstructorStoresArgumentsInTheirOrder) {
  // The five date numbers and the three strings all differ, so two swapped arguments can't go
  // unnoticed.
  Task t(true, Shutdown, CivilMinute{2000, 6, 15, 9, 30}, "text", "prog.exe", "-x");
  EXPECT_TRUE(t.active());
  EXPECT_EQ(t.type(), Shutdown);
  EXPECT_EQ(t.hour(), 9);
  EXPECT_EQ(t.minute(), 30);
  EXPECT_EQ(t.day(), 15);
  EXPECT_EQ(t.month(), 6);
  EXPECT_EQ(t.year(), 2000);
  EXPECT_STREQ(t.text(), "text");
  EXPECT_STREQ(t.program(), "prog.exe");
  EXPECT_STREQ(t.params(), "-x");
  // 09:30 in June is 08:30 UTC, not 07:30 as summer time would make it.
  EXPECT_EQ(t.timeKey(), 961057800);

  Task empty(false, PopupWindow, CivilMinute{2000, 1, 1, 0, 0}, "", "", "");
  EXPECT_STREQ(empty.text(), "");
  EXPECT_STREQ(empty.program(), "");
  EXPECT_STREQ(empty.params(), "");
}

TEST(Task, DateSettersRecomputeTheKeyOthersDoNot) {
  using Setter = void (*)(Task&);
  struct Case {
    const char* name;
    Setter change;
    bool recomputes;
    int year, month, day, hour, minute;  // the fields after the change
  };
  // Lambdas without captures convert to the plain function pointer in Setter. Minute 75 is kept as
  // 75, while its key is that of 10:15.
  const Case cases[] = {
      {"hour", [](Task& t) { t.setHour(17); }, true, 2000, 6, 15, 17, 30},
      {"minute", [](Task& t) { t.setMinute(75); }, true, 2000, 6, 15, 9, 75},
      {"day", [](Task& t) { t.setDay(1); }, true, 2000, 6, 1, 9, 30},
      {"month", [](Task& t) { t.setMonth(12); }, true, 2000, 12, 15, 9, 30},
      {"year", [](Task& t) { t.setYear(2030); }, true, 2030, 6, 15, 9, 30},
      {"text", [](Task& t) { t.setText("new"); }, false, 2000, 6, 15, 9, 30},
      {"program", [](Task& t) { t.setProgram("p"); }, false, 2000, 6, 15, 9, 30},
      {"params", [](Task& t) { t.setParams("q"); }, false, 2000, 6, 15, 9, 30},
      {"type", [](Task& t) { t.setType(Restart); }, false, 2000, 6, 15, 9, 30},
      {"active", [](Task& t) { t.setActive(true); }, false, 2000, 6, 15, 9, 30},
      {"toggle", [](Task& t) { t.toggleActive(); }, false, 2000, 6, 15, 9, 30},
      {"id", [](Task& t) { t.setId(42); }, false, 2000, 6, 15, 9, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a fresh task, so one change can't carry over into the next.
    Task t = taskAt(2000, 6, 15, 9, 30);
    c.change(t);
    EXPECT_EQ(t.year(), c.year);
    EXPECT_EQ(t.month(), c.month);
    EXPECT_EQ(t.day(), c.day);
    EXPECT_EQ(t.hour(), c.hour);
    EXPECT_EQ(t.minute(), c.minute);
    // Rows that leave the date alone must still have the key of 2000-06-15 09:30.
    const int32_t expected =
        c.recomputes ? keyOf(c.year, c.month, c.day, c.hour, c.minute) : 961057800;
    EXPECT_EQ(t.timeKey(), expected);
  }
}

TEST(Task, SettersStoreTheirValues) {
  Task t = taskAt(2000, 6, 15, 9, 30);
  t.setText("hello");
  t.setProgram("notepad.exe");
  t.setParams("a b");
  t.setId(7);
  EXPECT_STREQ(t.text(), "hello");
  EXPECT_STREQ(t.program(), "notepad.exe");
  EXPECT_STREQ(t.params(), "a b");
  EXPECT_EQ(t.id(), 7);
  t.setActive(true);
  EXPECT_TRUE(t.active());
  t.toggleActive();
  EXPECT_FALSE(t.active());
  t.toggleActive();
  EXPECT_TRUE(t.active());
}

// A type that names none of the six is stored as given, never clamped or
// mended: task files and commands hand such values over, and every reader
// (the actions, the icons, the type list) tells them apart itself.
TEST(Task, TypesOutsideTheSixAreStoredAsGiven) {
  // Both ends of int16_t, and the neighbours on either side of the known range 0 to 5.
  const struct {
    int16_t type;
    bool known;
  } cases[] = {{-32768, false}, {-1, false}, {0, true}, {5, true}, {6, false}, {32767, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const Task made(true, c.type, CivilMinute{2000, 6, 15, 9, 30}, "", "", "");
    EXPECT_EQ(made.type(), c.type);
    EXPECT_EQ(isKnownTaskType(made.type()), c.known);
    // The setter is a second way in for a type, so it must keep odd values just as the constructor
    // does.
    Task set = taskAt(2000, 6, 15, 9, 30);
    set.setType(c.type);
    EXPECT_EQ(set.type(), c.type);
    EXPECT_EQ(set.timeKey(), made.timeKey()) << "the type is no part of the key";
  }
}

// The numbers that task files and the type commands store name these types:
// the names the list box and the menu show, in the order of the numbers.
TEST(TaskType, StoredNumbersNameTheSixTypes) {
  // The index is the stored number, so reordering these names would give existing tasks another
  // meaning.
  const char* const names[] = {"popup window", "run program", "logoff",
                               "restart",      "suspend",     "shutdown"};
  for (int number = 0; number < 6; ++number) {
    SCOPED_TRACE(number);
    EXPECT_TRUE(isKnownTaskType(number));
    EXPECT_STREQ(taskTypeRow(number).name, names[number]);
  }
  EXPECT_FALSE(isKnownTaskType(-1));
  EXPECT_FALSE(isKnownTaskType(6));
}
