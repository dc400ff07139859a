// Minutes on the local wall clock and exact proleptic Gregorian calendar
// arithmetic over them, without the C runtime's time functions, so that every
// date from year 1 to 9999 works alike.
#pragma once

#include <cstdint>
#include <string>

// One minute on the local wall clock, in the fields a task and the clock use.
struct CivilMinute {
  int32_t year;
  int32_t month;  // 1 = January
  int32_t day;
  int32_t hour;
  int32_t minute;
};

// Field by field, from the year down: the order of the wall clock.
bool operator==(const CivilMinute& a, const CivilMinute& b);
bool operator<(const CivilMinute& a, const CivilMinute& b);
inline bool operator!=(const CivilMinute& a, const CivilMinute& b) {
  return !(a == b);
}
inline bool operator>(const CivilMinute& a, const CivilMinute& b) {
  return b < a;
}
inline bool operator<=(const CivilMinute& a, const CivilMinute& b) {
  return !(b < a);
}
inline bool operator>=(const CivilMinute& a, const CivilMinute& b) {
  return !(a < b);
}

bool isLeapYear(int64_t year);
// The number of days of the month, or 0 for a month outside 1 to 12.
int daysInMonth(int64_t year, int64_t month);
// True for a date of the years 1 to 9999 that exists.
bool isValidDate(int64_t year, int64_t month, int64_t day);
// True for an existing date with hour 0 to 23 and minute 0 to 59.
bool isValidMinute(const CivilMinute& when);

// Days since 1970-01-01 of a valid date.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day);
// The date of a day number, with the given hour and minute.
CivilMinute civilFromDays(int64_t days, int32_t hour, int32_t minute);
// 0 = Sunday, 1 = Monday, ..., 6 = Saturday.
int weekdayFromDays(int64_t days);

// A running count of wall-clock minutes: consecutive minutes of the calendar
// give consecutive numbers (minute 0 is 1970-01-01 00:00).
int64_t wallMinuteNumber(const CivilMinute& when);
// The same count for fields outside their ranges as well (hour 24, day 31 of
// a 30-day month, month 0, any year): each carries into the next larger one,
// as the C runtime's mktime carries them, with no limit of 32 bits.
int64_t carriedMinuteNumber(const CivilMinute& when);

// Calendar arithmetic on the wall clock, from a valid minute; the result may
// fall outside the years 1 to 9999 (isValidMinute tells).
CivilMinute addDays(const CivilMinute& from, int64_t days);
CivilMinute addWallMinutes(const CivilMinute& from, int64_t minutes);

// "08:05": a time of day, from its hour and minute or from minutes since
// midnight.
std::string clockText(const CivilMinute& when);
std::string clockTextOfMinutes(int32_t minutesOfDay);
// "2031-07-20 08:05": a minute as the plug-in's own files write it.
std::string isoMinuteText(const CivilMinute& when);
