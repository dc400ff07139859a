#include "model/snooze.h"

int snoozeMinutesFrom(int value) {
  return value >= 1 && value <= kMaxSnoozeMinutes ? value : 0;
}

std::string snoozeCaption(int minutes) {
  return "Snooze " + std::to_string(minutes) + " min";
}

CivilMinute snoozeMinute(const LocalNow& now, int minutes) {
  return addElapsedMinutes(now, minutes);
}
