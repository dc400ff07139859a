#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
  // msvcrt misreads IANA zone names in TZ; without TZ it uses the zone that
  // Wine (or Windows) set up for the process.
  _putenv("TZ=");
  _tzset();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
