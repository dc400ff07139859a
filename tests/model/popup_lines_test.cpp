/*
 * Checks that a minute written as text reads back as the same minute, that malformed or impossible
 * minutes are refused, and that popup lines show their minutes once there are two of them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/popup_lines.h"

namespace {

TEST(StoredMinute, ReadsBackWhatItWritesAndNothingElse) {
  for (const CivilMinute& when : {CivilMinute{2031, 7, 20, 8, 45}, CivilMinute{2024, 2, 29, 0, 0},
                                  CivilMinute{9999, 12, 31, 23, 59}}) {
    const std::string text = isoMinuteText(when);
    const std::optional<CivilMinute> read = storedMinuteOf(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(*read, when) << text;
  }
  EXPECT_EQ(isoMinuteText({2031, 7, 20, 8, 5}), "2031-07-20 08:05");
  // The fixed width matters: a one-digit hour, a T for the blank or a trailing blank is refused,
  // and so are 30 February, hour 24 and year 0.
  for (const char* bad :
       {"", "2031-07-20 8:45", "2031-07-20T08:45", "2031-02-30 08:45", "2031-07-20 24:00",
        "2031-07-20 08:60", "2031-07-2x 08:45", "2031-07-20 08:45 ", "0000-01-01 00:00"})
    EXPECT_FALSE(storedMinuteOf(bad)) << bad;
}

TEST(PopupLines, TwoLinesShowTheirMinutesAndOneShowsNone) {
  const PopupLine water{"Water the plants", "Water the plants", {2031, 7, 20, 8, 45}};
  const PopupLine tea{"Tea", "Tea", {2031, 7, 21, 0, 5}};
  EXPECT_EQ(shownText({water}), "Water the plants");
  EXPECT_EQ(shownText({water, tea}), "08:45  Water the plants\r\n00:05  Tea");
  EXPECT_EQ(reminderText({water, tea}), "Water the plants / Tea") << "a snooze takes no minute";
}

}  // namespace
