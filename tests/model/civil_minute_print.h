// Lets GoogleTest show minutes as dates in failure messages.
#pragma once

#include <ostream>

#include "model/civil_time.h"

inline std::ostream& operator<<(std::ostream& out, const CivilMinute& m) {
  return out << m.year << "-" << m.month << "-" << m.day << " " << m.hour << ":" << m.minute;
}
