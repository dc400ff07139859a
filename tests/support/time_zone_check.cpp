#include "support/time_zone_check.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

const char kTableTimeZone[] = "Europe/Berlin";

namespace {

// An instant in UTC and the wall-clock time it is in the tables' zone.
struct ZoneProbe {
  int utcYear, utcMonth, utcDay, utcHour, utcMinute;
  int hour, minute;
  bool daylightSaving;
};

// The zones that tables are written for, each probed either side of its
// changes of 2021 and at one summer and one winter instant of another year.
struct ZoneProbes {
  const char* zone;
  ZoneProbe probes[6];
};

const ZoneProbes kZones[] = {
    // The last Sundays of March and October, at 01:00 UTC.
    {"Europe/Berlin",
     {{2021, 3, 28, 0, 59, 1, 59, false},
      {2021, 3, 28, 1, 0, 3, 0, true},
      {2021, 10, 31, 0, 59, 2, 59, true},
      {2021, 10, 31, 1, 0, 2, 0, false},
      {2000, 6, 15, 7, 30, 9, 30, true},
      {2030, 1, 15, 12, 0, 13, 0, false}}},
    // The first Sundays of April and October, at 16:00 UTC the day before.
    {"Australia/Sydney",
     {{2021, 4, 3, 15, 59, 2, 59, true},
      {2021, 4, 3, 16, 0, 2, 0, false},
      {2021, 10, 2, 15, 59, 1, 59, false},
      {2021, 10, 2, 16, 0, 3, 0, true},
      {2000, 6, 15, 7, 30, 17, 30, false},
      {2030, 1, 15, 12, 0, 23, 0, true}}},
};

const ZoneProbes* probesOf(const std::string& zone) {
  for (const ZoneProbes& known : kZones)
    if (zone == known.zone)
      return &known;
  return nullptr;
}

std::string clockText(int hour, int minute) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
  return text;
}

std::string probeText(const ZoneProbe& p) {
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d UTC", p.utcYear, p.utcMonth, p.utcDay,
                p.utcHour, p.utcMinute);
  return text;
}

// Seconds since 1970 of the UTC instant (days from the civil date).
long long utcSeconds(const ZoneProbe& p) {
  const int y = p.utcYear - (p.utcMonth <= 2);
  const int era = y / 400;
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (p.utcMonth + (p.utcMonth > 2 ? -3 : 9)) + 2) / 5 + p.utcDay - 1;
  const long long days =
      era * 146097LL + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear - 719468;
  return days * 86400 + p.utcHour * 3600 + p.utcMinute * 60;
}

// What the C runtime makes of the instant, as the plug-in's calendar asks it.
std::string runtimeMismatch(const ZoneProbe& p) {
  const __time64_t seconds = utcSeconds(p);
  const std::tm* local = _localtime64(&seconds);
  if (!local)
    return "the C runtime cannot read " + probeText(p) + " as local time";
  if (local->tm_hour == p.hour && local->tm_min == p.minute &&
      (local->tm_isdst > 0) == p.daylightSaving)
    return "";
  return "the C runtime reads " + probeText(p) + " as " + clockText(local->tm_hour, local->tm_min) +
         (local->tm_isdst > 0 ? " summer" : " winter") + " time, not " +
         clockText(p.hour, p.minute);
}

// What Windows' own zone (the one GetLocalTime uses) makes of it.
std::string systemMismatch(const ZoneProbe& p) {
  SYSTEMTIME utc{};
  utc.wYear = static_cast<WORD>(p.utcYear);
  utc.wMonth = static_cast<WORD>(p.utcMonth);
  utc.wDay = static_cast<WORD>(p.utcDay);
  utc.wHour = static_cast<WORD>(p.utcHour);
  utc.wMinute = static_cast<WORD>(p.utcMinute);
  SYSTEMTIME local{};
  if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
    return "Windows cannot read " + probeText(p) + " as local time";
  if (local.wHour == p.hour && local.wMinute == p.minute)
    return "";
  return "Windows reads " + probeText(p) + " as " + clockText(local.wHour, local.wMinute) +
         ", not " + clockText(p.hour, p.minute);
}

}  // namespace

std::string runZone() {
  const char* named = std::getenv("TICKWARDEN_TABLES_ZONE");
  return named && *named ? named : kTableTimeZone;
}

std::string timeZoneMismatches(const std::string& zone) {
  const ZoneProbes* known = probesOf(zone);
  if (!known)
    return "no tables are written for the zone " + zone + "\n";
  std::string found;
  for (const ZoneProbe& probe : known->probes) {
    for (const std::string& mismatch : {runtimeMismatch(probe), systemMismatch(probe)})
      if (!mismatch.empty())
        found += mismatch + "\n";
  }
  return found;
}

void TimeZoneEnvironment::SetUp() {
  ASSERT_STREQ(TEST_TIME_ZONE, kTableTimeZone)
      << "The daylight-saving tables of these tests are written for " << kTableTimeZone
      << ", but this build runs its tests in TICKWARDEN_TEST_TIME_ZONE=" << TEST_TIME_ZONE
      << ". No test was run.";
  const std::string zone = runZone();
  const std::string mismatches = timeZoneMismatches(zone);
  ASSERT_TRUE(mismatches.empty())
      << "Local time in this process is not " << zone
      << ", for which this run's daylight-saving tables are written:\n"
      << mismatches
      << "The process started with TZ=" << (startupTz_.empty() ? "(not set)" : startupTz_)
      << "; under Wine that TZ decides local "
      << "time. Run the tests through ctest or scripts/run-tests.sh (they set TZ), or start the "
      << "program with TZ=" << zone << ". No test was run.";
}
