#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "support/time_zone_check.h"

int main(int argc, char** argv) {
  const char* startupTz = std::getenv("TZ");
  const std::string tz = startupTz ? startupTz : "";
  // msvcrt misreads IANA zone names in TZ; without TZ it uses the zone that
  // Wine (or Windows) set up for the process.
  _putenv("TZ=");
  _tzset();
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new TimeZoneEnvironment(tz));
  return RUN_ALL_TESTS();
}
