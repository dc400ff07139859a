/*
 * Turns wall-clock dates and minutes into running day and minute numbers and back, so that
 * calendar arithmetic becomes integer addition. daysFromCivil and civilFromDays undo each other,
 * and addDays and addWallMinutes go out through the first and return through the second. The
 * conversions check no ranges: isValidMinute is the separate test, for inputs and for results that
 * may have left the supported years.
 */
#include "model/civil_time.h"

#include <cstdio>
#include <tuple>

namespace {

auto fieldsOf(const CivilMinute& m) {
  return std::tie(m.year, m.month, m.day, m.hour, m.minute);
}

// Floor division and its remainder, for day numbers before 1970.
int64_t floorDiv(int64_t a, int64_t b) {
  // Division in C++ truncates toward zero, so a remainder with unlike signs takes one off: -1 /
  // 400 gives 0, corrected to -1.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
int64_t floorMod(int64_t a, int64_t b) {
  return a - floorDiv(a, b) * b;
}

}  // namespace

bool operator==(const CivilMinute& a, const CivilMinute& b) {
  return fieldsOf(a) == fieldsOf(b);
}
bool operator<(const CivilMinute& a, const CivilMinute& b) {
  return fieldsOf(a) < fieldsOf(b);
}

bool isLeapYear(int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int64_t year, int64_t month) {
  static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12)
    return 0;
  return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

bool isValidDate(int64_t year, int64_t month, int64_t day) {
  // A month outside 1 to 12 fails here too, since no day from 1 up is <= 0.
  return year >= 1 && year <= 9999 && day >= 1 && day <= daysInMonth(year, month);
}

bool isValidMinute(const CivilMinute& when) {
  return isValidDate(when.year, when.month, when.day) && when.hour >= 0 && when.hour <= 23 &&
         when.minute >= 0 && when.minute <= 59;
}

// Eras of 400 years, each of 146097 days, counted from 1 March so that the
// leap day ends a year.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
  // January and February belong to the year before: 2024-02-29 is the last day of year 2023.
  const int64_t y = month <= 2 ? year - 1 : year;
  const int64_t era = floorDiv(y, 400);
  const int64_t yearOfEra = y - era * 400;
  // Days before the month, counted from March = 0: April gives (153 + 2) / 5 = 31, May (306 + 2) /
  // 5 = 61.
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilMinute civilFromDays(int64_t days, int32_t hour, int32_t minute) {
  const int64_t z = days + 719468;
  const int64_t era = floorDiv(z, 146097);
  const int64_t dayOfEra = z - era * 146097;
  // Takes out the leap days before dividing by 365. The last term matters only on an era's final
  // day: 146096 - 100 + 4 - 1 = 145999 gives year 399, not 400.
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Inverts the month formula: day 30 gives 152 / 153 = 0, March; day 31 gives 157 / 153 = 1,
  // April.
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  const int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  const int64_t year = yearOfEra + era * 400 + (month <= 2);
  return {static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day), hour,
          minute};
}

// 1970-01-01 was a Thursday.
int weekdayFromDays(int64_t days) {
  return static_cast<int>(floorMod(days + 4, 7));
}

CivilMinute addDays(const CivilMinute& from, int64_t days) {
  return civilFromDays(daysFromCivil(from.year, from.month, from.day) + days, from.hour,
                       from.minute);
}

int64_t wallMinuteNumber(const CivilMinute& when) {
  return daysFromCivil(when.year, when.month, when.day) * 1440 + when.hour * 60 + when.minute;
}

int64_t carriedMinuteNumber(const CivilMinute& when) {
  // Months carry into years first; the day, hour and minute then count on
  // from the first of that month.
  const int64_t months =
      static_cast<int64_t>(when.year) * 12 + (static_cast<int64_t>(when.month) - 1);
  // Month 0 of 2024 is month count 24287, which splits into year 2023 and month 12.
  const int64_t firstOfMonth = daysFromCivil(floorDiv(months, 12), floorMod(months, 12) + 1, 1);
  return (firstOfMonth + static_cast<int64_t>(when.day) - 1) * 1440 +
         static_cast<int64_t>(when.hour) * 60 + when.minute;
}

CivilMinute addWallMinutes(const CivilMinute& from, int64_t minutes) {
  const int64_t total = wallMinuteNumber(from) + minutes;
  // Floored, so that a total of -1 gives minute 1439 of day -1: 1969-12-31 23:59.
  const int64_t minuteOfDay = floorMod(total, 1440);
  return civilFromDays(floorDiv(total, 1440), static_cast<int32_t>(minuteOfDay / 60),
                       static_cast<int32_t>(minuteOfDay % 60));
}

std::string clockText(const CivilMinute& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(when.hour),
                static_cast<int>(when.minute));
  return text;
}

std::string clockTextOfMinutes(int32_t minutesOfDay) {
  return clockText(CivilMinute{0, 0, 0, minutesOfDay / 60, minutesOfDay % 60});
}

std::string isoMinuteText(const CivilMinute& when) {
  // Five ints of up to 11 characters, four separators and the terminator need 60 bytes, so even
  // out-of-range fields fit.
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", static_cast<int>(when.year),
                static_cast<int>(when.month), static_cast<int>(when.day),
                static_cast<int>(when.hour), static_cast<int>(when.minute));
  return text;
}
