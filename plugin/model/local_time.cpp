/*
 * Converts between local wall-clock minutes and seconds since 1970 through the C runtime. Minutes
 * are added or subtracted on that seconds scale, so clock changes in between count. When the
 * runtime cannot convert a time, the conversions return nothing and the minute arithmetic falls
 * back to the wall clock.
 */
#include "model/local_time.h"

#include <ctime>

namespace {

#ifdef _WIN32
// The 64-bit functions: the runtime's time_t is 32 bits and ends in 2038.
using Seconds = __time64_t;
Seconds toSeconds(std::tm* fields) {
  return _mktime64(fields);
}
bool toLocal(Seconds seconds, std::tm* fields) {
  // The result points into a buffer that the runtime reuses, hence the copy into the caller's
  // struct.
  const std::tm* local = _localtime64(&seconds);
  if (local == nullptr)
    return false;
  *fields = *local;
  return true;
}
#else
using Seconds = std::time_t;
Seconds toSeconds(std::tm* fields) {
  return std::mktime(fields);
}
bool toLocal(Seconds seconds, std::tm* fields) {
  return localtime_r(&seconds, fields) != nullptr;
}
#endif

// Seconds of a local wall-clock minute; -1 outside the runtime's range.
Seconds secondsOf(const CivilMinute& when, int daylightSaving) {
  std::tm fields{};
  // The runtime counts years from 1900 and months from 0: July 2031 becomes 131 and 6.
  fields.tm_year = when.year - 1900;
  fields.tm_mon = when.month - 1;
  fields.tm_mday = when.day;
  fields.tm_hour = when.hour;
  fields.tm_min = when.minute;
  fields.tm_isdst = daylightSaving;
  return toSeconds(&fields);
}

constexpr Seconds kOutOfRange = static_cast<Seconds>(-1);

}  // namespace

std::optional<int64_t> localSeconds(const LocalNow& when) {
  const Seconds seconds = secondsOf(when.minute, when.daylightSaving);
  if (seconds == kOutOfRange)
    return std::nullopt;
  return static_cast<int64_t>(seconds);
}

std::optional<CivilMinute> localMinuteAt(int64_t seconds) {
  std::tm local{};
  if (!toLocal(static_cast<Seconds>(seconds), &local))
    return std::nullopt;
  return CivilMinute{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min};
}

CivilMinute addElapsedMinutes(const LocalNow& now, int64_t minutes) {
  if (const std::optional<int64_t> start = localSeconds(now)) {
    // If clocks jump from 02:00 to 03:00, 01:30 plus 60 minutes gives 03:30.
    if (const std::optional<CivilMinute> later = localMinuteAt(*start + minutes * 60))
      return *later;
  }
  return addWallMinutes(now.minute, minutes);
}

int64_t elapsedMinutesUntil(const LocalNow& now, const CivilMinute& when) {
  const Seconds start = secondsOf(now.minute, now.daylightSaving);
  const Seconds end = secondsOf(when, -1);
  // Both ends must convert, since subtracting the -1 marker would give a meaningless distance.
  if (start != kOutOfRange && end != kOutOfRange)
    return static_cast<int64_t>(end - start) / 60;
  return wallMinuteNumber(when) - wallMinuteNumber(now.minute);
}
