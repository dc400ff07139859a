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

}  // namespace

CivilMinute addElapsedMinutes(const LocalNow& now, int64_t minutes) {
  std::tm fields{};
  fields.tm_year = now.minute.year - 1900;
  fields.tm_mon = now.minute.month - 1;
  fields.tm_mday = now.minute.day;
  fields.tm_hour = now.minute.hour;
  fields.tm_min = now.minute.minute;
  fields.tm_isdst = now.daylightSaving;
  const Seconds start = toSeconds(&fields);
  std::tm local{};
  if (start != static_cast<Seconds>(-1) &&
      toLocal(start + static_cast<Seconds>(minutes) * 60, &local))
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
  return addWallMinutes(now.minute, minutes);
}
