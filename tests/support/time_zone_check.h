// The daylight-saving tables of the tests are written for one zone. Local
// time under Wine follows the TZ that each process starts with, and the C
// runtime, once its own reading of TZ is cleared, follows Wine: this checks
// what both really give for instants around one year's changes, so that a
// run in another zone stops before any table fails for the wrong reason.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

// The zone the tables are written for.
extern const char kTableTimeZone[];

// The zone this run's tables are for: TICKWARDEN_TABLES_ZONE names another
// zone that has tables (Australia/Sydney, for the rules' daylight-saving
// rows), else the tables' zone.
std::string runZone();

// Empty when the process's local time follows `zone`; otherwise what
// differed, one line each.
std::string timeZoneMismatches(const std::string& zone);

// Stops the run before the first test when the zone is not the run's one.
// `startupTz` is the TZ the process started with, for the message.
class TimeZoneEnvironment : public testing::Environment {
 public:
  explicit TimeZoneEnvironment(std::string startupTz) : startupTz_(std::move(startupTz)) {}
  void SetUp() override;

 private:
  std::string startupTz_;
};
