#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// An instant in UTC and the wall-clock hour it is in a zone that has tables.
struct ZoneProbe {
  const char* zone;
  std::time_t utcSeconds;
  int hour;
  int minute;
};

// Either side of each zone's change to daylight saving in 2021.
const ZoneProbe kProbes[] = {
    {"Europe/Berlin", 1616893140, 1, 59},     // 2021-03-28 00:59 UTC
    {"Europe/Berlin", 1616893200, 3, 0},      // 2021-03-28 01:00 UTC
    {"Australia/Sydney", 1633190340, 1, 59},  // 2021-10-02 15:59 UTC
    {"Australia/Sydney", 1633190400, 3, 0},   // 2021-10-02 16:00 UTC
};

std::string runZone() {
  const char* named = std::getenv("TICKWARDEN_TABLES_ZONE");
  return named && *named ? named : "Europe/Berlin";
}

// Stops the run before the first test when local time is not the zone that
// the run's daylight-saving tables are written for (TZ unset, or tzdata
// missing, makes glibc fall back to UTC).
class TimeZoneEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    const std::string zone = runZone();
    const char* tz = std::getenv("TZ");
    ASSERT_TRUE(tz && zone == tz) << "Run with TZ=" << zone << " (ctest sets it). No test was run.";
    tzset();
    for (const ZoneProbe& probe : kProbes) {
      if (zone != probe.zone)
        continue;
      std::tm local{};
      ASSERT_TRUE(localtime_r(&probe.utcSeconds, &local));
      ASSERT_TRUE(local.tm_hour == probe.hour && local.tm_min == probe.minute)
          << "Local time is not " << zone << " (is tzdata installed?). No test was run.";
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new TimeZoneEnvironment);
  return RUN_ALL_TESTS();
}
