/*
 * Checks the snooze settings, their captions and the minute at which a snoozed reminder returns. A
 * choice either holds minutes, which count as elapsed time, or holds none and means tomorrow at
 * the same wall-clock minute. The difference shows where the clock is changed, so those cases
 * depend on the time zone of the process. The last test finds out that zone and runs the rows that
 * fit it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "model/civil_minute_print.h"
#include "model/local_time.h"
#include "model/snooze.h"

TEST(SnoozeMinutes, OneMinuteToADayElseOff) {
  struct Case {
    int value;
    int minutes;
  };
  // A value outside 1 to 1440 turns snoozing off and is not moved to the nearest limit: 1441 gives
  // 0, not 1440.
  const Case cases[] = {{0, 0},  {1, 1},     {5, 5},       {1440, 1440}, {1441, 0},
                        {-1, 0}, {-1440, 0}, {INT_MAX, 0}, {INT_MIN, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(snoozeMinutesFrom(c.value), c.minutes) << c.value;
}

TEST(SnoozeMinutes, CaptionFitsTheButtonText) {
  EXPECT_EQ(snoozeCaption(5), "Snooze 5 min");
  // The styled button draws at most 19 characters of its caption.
  EXPECT_EQ(snoozeCaption(kMaxSnoozeMinutes), "Snooze 1440 min");
  // The largest value has the most digits and so the longest caption, 15 characters, which leaves
  // room within the limit.
  EXPECT_LE(snoozeCaption(kMaxSnoozeMinutes).size(), 19u);
}

TEST(SnoozeMinute, AcrossMidnightMonthAndYearEndsAndDaylightSaving) {
  struct Case {
    LocalNow now;
    int minutes;
    CivilMinute when;
  };
  // At 01:55 five minutes remain before the jump to 03:00, so ten minutes end at 03:05.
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

TEST(SnoozeChoices, ReadsMinutesAndTomorrowAndRefusesTheRestWhole) {
  // A choice without minutes stands for tomorrow, so a default-made one is the value expected for
  // that word.
  const SnoozeChoice tomorrow{};
  struct Case {
    const char* value;
    std::vector<SnoozeChoice> choices;
    const char* unreadable;
  };
  // One bad item empties the whole list and is reported without the blanks around it, so 5,0 does
  // not leave the 5 in force. Empty text is a valid list of no choices, but an empty item between
  // or after commas is an error. Tomorrow may be written with a capital, and 00005 is refused
  // although its value would fit.
  const Case cases[] = {
      {"5,15,60,tomorrow", {{5}, {15}, {60}, tomorrow}, ""},
      {" 1 , 1440 ,Tomorrow", {{1}, {1440}, tomorrow}, ""},
      {"90", {{90}}, ""},
      {"", {}, ""},
      {"  ", {}, ""},
      {"5,0", {}, "0"},
      {"5,1441", {}, "1441"},
      {"5,-5", {}, "-5"},
      {"5,,15", {}, "(an empty item)"},
      {"5,15,", {}, "(an empty item)"},
      {"5 min,15", {}, "5 min"},
      {"5;15", {}, "5;15"},
      {"tomorow", {}, "tomorow"},
      {"00005", {}, "00005"},
  };
  for (const Case& c : cases) {
    const SnoozeChoices parsed = parseSnoozeChoices(c.value);
    EXPECT_TRUE(parsed.choices == c.choices) << c.value;
    EXPECT_EQ(parsed.unreadable, c.unreadable) << c.value;
  }
  // As a single choice, empty text gives nothing, whereas the list parser accepts it.
  EXPECT_FALSE(parseSnoozeChoice(""));
  EXPECT_EQ(parseSnoozeChoice(" 30 "), std::optional<SnoozeChoice>(SnoozeChoice{30}));
}

TEST(SnoozeChoices, CaptionsNameMinutesHoursAndTomorrowsMinute) {
  const CivilMinute now{2031, 7, 20, 8, 45};
  // From 60 minutes on the caption splits into hours and minutes and leaves out a zero rest: 125
  // gives 2 h 5 min and 60 gives 1 h. 1440 minutes stay 24 h, because they are elapsed time and
  // not the same thing as tomorrow.
  const struct {
    SnoozeChoice choice;
    const char* caption;
  } cases[] = {{{1}, "1 min"},   {{5}, "5 min"},        {{59}, "59 min"},
               {{60}, "1 h"},    {{90}, "1 h 30 min"},  {{125}, "2 h 5 min"},
               {{1440}, "24 h"}, {{}, "Tomorrow 08:45"}};
  for (const auto& c : cases)
    EXPECT_EQ(snoozeChoiceCaption(c.choice, now), c.caption) << c.choice.minutes;
}

TEST(SnoozeChoices, MinutesCountElapsedTime) {
  EXPECT_EQ(snoozedMinute({90}, LocalNow{{2031, 7, 31, 23, 0}}), (CivilMinute{2031, 8, 1, 0, 30}));
  // Daylight saving starts at 02:00 on 30 March 2031 in Berlin.
  EXPECT_EQ(snoozedMinute({60}, LocalNow{{2031, 3, 30, 1, 30}}), (CivilMinute{2031, 3, 30, 3, 30}));
}

namespace {

// The zone of the process, by its offsets in January and July of 2031.
std::string processZone() {
  const auto offset = [](int month) {
    const CivilMinute noon{2031, month, 15, 12, 0};
    // Reading the wall clock as if it were UTC and subtracting the real seconds leaves the offset
    // east of UTC, 3600 for Berlin in January. If the conversion fails, the 0 leaves a number far
    // too large to match a zone below.
    return wallMinuteNumber(noon) * 60 - localSeconds(LocalNow{noon}).value_or(0);
  };
  if (offset(1) == 3600 && offset(7) == 7200)
    return "Europe/Berlin";
  // In the south January is summer, so the larger offset, 11 hours, comes first.
  if (offset(1) == 39600 && offset(7) == 36000)
    return "Australia/Sydney";
  return "";
}

}  // namespace

// Tomorrow is the same wall-clock minute, whatever lies between; this runs
// in Europe/Berlin and once more in Australia/Sydney.
TEST(SnoozeTomorrowAcrossDaylightSaving, KeepsTheWallClockMinute) {
  struct Case {
    const char* zone;  // null: every zone
    CivilMinute now;
    CivilMinute tomorrow;
  };
  // A wall-clock minute that the next day skips becomes the first one after the gap: 02:30 gives
  // 03:00, not 03:30. One that occurs twice keeps its reading.
  const Case cases[] = {
      {nullptr, {2031, 7, 20, 8, 45}, {2031, 7, 21, 8, 45}},
      {nullptr, {2031, 7, 31, 8, 45}, {2031, 8, 1, 8, 45}},
      {nullptr, {2031, 2, 28, 23, 59}, {2031, 3, 1, 23, 59}},
      {nullptr, {2032, 2, 28, 0, 0}, {2032, 2, 29, 0, 0}},
      {nullptr, {2031, 12, 31, 23, 59}, {2032, 1, 1, 23, 59}},
      // Berlin: 2031-03-30 02:00 becomes 03:00; 2031-10-26 03:00 becomes 02:00.
      {"Europe/Berlin", {2031, 3, 29, 8, 45}, {2031, 3, 30, 8, 45}},
      {"Europe/Berlin", {2031, 3, 29, 2, 30}, {2031, 3, 30, 3, 0}},
      {"Europe/Berlin", {2031, 3, 29, 1, 59}, {2031, 3, 30, 1, 59}},
      {"Europe/Berlin", {2031, 3, 29, 3, 0}, {2031, 3, 30, 3, 0}},
      {"Europe/Berlin", {2031, 10, 25, 2, 30}, {2031, 10, 26, 2, 30}},
      {"Europe/Berlin", {2031, 10, 26, 2, 30}, {2031, 10, 27, 2, 30}},
      // Sydney: 2031-10-05 02:00 becomes 03:00; 2031-04-06 03:00 becomes 02:00.
      {"Australia/Sydney", {2031, 10, 4, 2, 15}, {2031, 10, 5, 3, 0}},
      {"Australia/Sydney", {2031, 10, 4, 9, 0}, {2031, 10, 5, 9, 0}},
      {"Australia/Sydney", {2031, 4, 5, 2, 30}, {2031, 4, 6, 2, 30}},
  };
  const std::string zone = processZone();
  int run = 0;
  for (const Case& c : cases) {
    if (c.zone && zone != c.zone)
      continue;
    ++run;
    EXPECT_EQ(snoozeTomorrowMinute(LocalNow{c.now}), c.tomorrow) << c.now;
    // A choice without minutes has to take the same path as the direct call.
    EXPECT_EQ(snoozedMinute(SnoozeChoice{}, LocalNow{c.now}), c.tomorrow) << c.now;
  }
  // Five rows fit every zone, so more than five means that rows of a known zone ran too. In
  // another zone the test fails here instead of passing without a clock change.
  EXPECT_GT(run, 5);
}
