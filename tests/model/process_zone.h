// The zone the model tests run in, for the tables of daylight-saving cases
// that hold for one zone only.
#pragma once

#include <cstdint>

#include "model/civil_time.h"
#include "model/local_time.h"

// "Europe/Berlin" or "Australia/Sydney", told by the offsets in January and
// July; "" for another zone.
inline const char* processZone() {
  const auto offset = [](int month) {
    const CivilMinute noon{2031, month, 15, 12, 0};
    return wallMinuteNumber(noon) * 60 - localSeconds(LocalNow{noon}).value_or(0);
  };
  const int64_t january = offset(1);
  const int64_t july = offset(7);
  if (january == 3600 && july == 7200)
    return "Europe/Berlin";
  if (january == 39600 && july == 36000)
    return "Australia/Sydney";
  return "";
}
