// The times of an iCalendar file and the offsets of a VTIMEZONE.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/icalendar_reader.h"
#include "model/icalendar_time.h"
#include "model/civil_minute_print.h"

namespace {

// The zone of New York through its changes since 1967, as RFC 5545 writes
// it, with the parts of 2007 on.
const char kNewYork[] =
    "BEGIN:VCALENDAR\r\nBEGIN:VTIMEZONE\r\nTZID:America/New_York\r\n"
    "BEGIN:DAYLIGHT\r\nDTSTART:19670430T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=4;BYDAY=-1SU;UNTIL=19730429T070000Z\r\n"
    "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nEND:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\nDTSTART:19671029T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU;UNTIL=20061029T060000Z\r\n"
    "TZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\nEND:STANDARD\r\n"
    "BEGIN:DAYLIGHT\r\nDTSTART:19740106T020000\r\nRDATE:19750223T020000\r\n"
    "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nEND:DAYLIGHT\r\n"
    "BEGIN:DAYLIGHT\r\nDTSTART:19760425T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=4;BYDAY=-1SU;UNTIL=19860427T070000Z\r\n"
    "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nEND:DAYLIGHT\r\n"
    "BEGIN:DAYLIGHT\r\nDTSTART:19870405T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=4;BYDAY=1SU;UNTIL=20060402T070000Z\r\n"
    "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nEND:DAYLIGHT\r\n"
    "BEGIN:DAYLIGHT\r\nDTSTART:20070311T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\n"
    "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nEND:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\nDTSTART:20071104T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\n"
    "TZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\nEND:STANDARD\r\n"
    "END:VTIMEZONE\r\nEND:VCALENDAR\r\n";

// The EXPECTs only record a failure and the helper goes on, so at(0) matters: with no zone in the
// file it throws std::out_of_range instead of reading past the end. Because the file must read
// with no damage, a zone that later turns out unreadable is so because of its own parts.
ZoneOffsets zoneOf(const std::string& text) {
  const CalendarFile file = readCalendarFile(text);
  EXPECT_EQ(file.damage, "");
  EXPECT_EQ(file.timeZones.size(), 1u);
  return ZoneOffsets(file.timeZones.at(0));
}

}  // namespace

TEST(IcalendarTime, DatesAndDateTimes) {
  using Kind = CalendarTime::Kind;
  // When read is false the loop compares neither kind nor minute, so their values in those rows
  // say nothing.
  struct Case {
    const char* value;
    const char* zone;
    bool read;
    Kind kind;
    CivilMinute minute;
  };
  // A trailing Z wins over the zone given beside it, and seconds are dropped: 094530 gives 9:45.
  // 2032 is a leap year and has a 29 February, 2031 has none. Hour 24, a blank in place of the T,
  // dashes and missing seconds are refused.
  const Case cases[] = {
      {"20310720T094530", "", true, Kind::Floating, {2031, 7, 20, 9, 45}},
      {"20310720T094500Z", "Europe/Berlin", true, Kind::Utc, {2031, 7, 20, 9, 45}},
      {"20310720T094500", "Europe/Berlin", true, Kind::Zoned, {2031, 7, 20, 9, 45}},
      {"20320229", "", true, Kind::Date, {2032, 2, 29, 0, 0}},
      {"20310229", "", false, Kind::Date, {}},
      {"20310720T240000", "", false, Kind::Floating, {}},
      {"20310720 094500", "", false, Kind::Floating, {}},
      {"2031-07-20", "", false, Kind::Floating, {}},
      {"20310720T0945", "", false, Kind::Floating, {}},
      {"", "", false, Kind::Floating, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::optional<CalendarTime> time = parseCalendarTime(c.value, c.zone);
    // This has to stand before the continue below: a value that should be read but is not fails
    // here, where the continue alone would pass over it.
    ASSERT_EQ(time.has_value(), c.read);
    if (!time)
      continue;
    EXPECT_EQ(time->kind, c.kind);
    EXPECT_EQ(time->minute, c.minute);
  }
  // Single digits are padded to two, the seconds are written as 00, and no Z follows.
  EXPECT_EQ(floatingTimeText({2031, 7, 5, 9, 4}), "20310705T090400");
  // Sixty seconds after the last minute of 2031 carry through minute, hour, day, month and year.
  EXPECT_EQ(utcMinuteAt(utcSecondsOf({2031, 12, 31, 23, 59}) + 60),
            (CivilMinute{2032, 1, 1, 0, 0}));
}

TEST(IcalendarTime, TheOffsetsOfAZoneThroughItsChanges) {
  const ZoneOffsets zone = zoneOf(kNewYork);
  ASSERT_TRUE(zone.readable());
  EXPECT_EQ(zone.id(), "America/New_York");
  // The wall time is the zone's own clock, and the offset is in minutes east of UTC: -0400 is
  // -240.
  struct Case {
    CivilMinute wall;
    int offset;
  };
  // At 02:00 on 9 March the clock jumps to 03:00, so the rows go from 01:59 straight to 03:00. On
  // 2 November 01:30 comes twice, and the first pass, still at -240, is the one expected. 1960
  // lies before every DTSTART and gets -300, the offset that the earliest part changes from.
  const Case cases[] = {
      {{2031, 7, 20, 12, 0}, -240},
      {{2031, 1, 15, 12, 0}, -300},
      // The second Sunday of March and the first of November, at 02:00.
      {{2031, 3, 9, 1, 59}, -300},
      {{2031, 3, 9, 3, 0}, -240},
      {{2031, 11, 2, 1, 30}, -240},
      {{2031, 11, 2, 2, 0}, -300},
      // The rules before 2007: the first Sunday of April, the last of October.
      {{2000, 4, 1, 12, 0}, -300},
      {{2000, 4, 2, 12, 0}, -240},
      {{2000, 10, 28, 12, 0}, -240},
      {{2000, 10, 29, 3, 0}, -300},
      // A date of its own (RDATE), and the time before the first change.
      {{1975, 3, 1, 12, 0}, -240},
      {{1960, 6, 1, 12, 0}, -300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.wall));
    EXPECT_EQ(zone.offsetAt(c.wall), std::optional<int>(c.offset));
  }
}

// One STANDARD part that cannot be read spoils the whole zone, so that no offset is given from
// half of its changes.
TEST(IcalendarTime, AZoneWithAPartThatCannotBeReadGivesNoOffsets) {
  // In order: no TZOFFSETTO; a TZOFFSETTO that is a name; a monthly rule; a yearly BYDAY=SU with
  // neither a number nor month days to say which Sunday; no DTSTART.
  const char* const parts[] = {
      "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0100\r\n",
      "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:CET\r\n",
      "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
      "RRULE:FREQ=MONTHLY;BYDAY=-1SU\r\n",
      "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
      "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=SU\r\n",
      "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n",
  };
  for (const char* part : parts) {
    SCOPED_TRACE(part);
    const ZoneOffsets zone =
        zoneOf(std::string("BEGIN:VCALENDAR\r\nBEGIN:VTIMEZONE\r\nTZID:Z\r\n") +
               "BEGIN:STANDARD\r\n" + part + "END:STANDARD\r\nEND:VTIMEZONE\r\nEND:VCALENDAR\r\n");
    EXPECT_FALSE(zone.readable());
    // The answer is no value and not 0, which would read as UTC.
    EXPECT_EQ(zone.offsetAt({2031, 7, 20, 12, 0}), std::nullopt);
  }
  // Offsets with seconds, and old rules by month days ("the Sunday from the 8th").
  const ZoneOffsets zone = zoneOf(
      "BEGIN:VCALENDAR\r\nBEGIN:VTIMEZONE\r\nTZID:Z\r\n"
      "BEGIN:STANDARD\r\nDTSTART:19701101T020000\r\nTZOFFSETFROM:+053000\r\n"
      "TZOFFSETTO:+0430\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=SU;BYMONTHDAY=1,2,3,4,5,6,7\r\n"
      "END:STANDARD\r\nBEGIN:DAYLIGHT\r\nDTSTART:19700308T020000\r\nTZOFFSETFROM:+0430\r\n"
      "TZOFFSETTO:+0530\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=SU;BYMONTHDAY=8,9,10,11,12,13,14\r\n"
      "END:DAYLIGHT\r\nEND:VTIMEZONE\r\nEND:VCALENDAR\r\n");
  ASSERT_TRUE(zone.readable());
  // 9 March 2031 is the Sunday among the 8th to the 14th. At 01:00 the offset is still +0430, 4 *
  // 60 + 30 = 270; from 02:00 on it is +0530, 330, even though the jump skips 02:00 itself.
  EXPECT_EQ(zone.offsetAt({2031, 3, 9, 1, 0}), std::optional<int>(270));
  EXPECT_EQ(zone.offsetAt({2031, 3, 9, 2, 0}), std::optional<int>(330));
  // 2 November is the Sunday among the 1st to the 7th. The clock goes back from 02:00 to 01:00, so
  // it shows 02:00 only once the offset is 270.
  EXPECT_EQ(zone.offsetAt({2031, 11, 2, 2, 0}), std::optional<int>(270));
}
