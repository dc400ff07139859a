#include "model/countdown.h"

namespace {

constexpr int64_t kMinutesPerHour = 60;
constexpr int64_t kMinutesPerDay = 24 * kMinutesPerHour;

// "3 d", or "3 d 4 h" with a smaller part that is not 0.
std::string twoUnits(int64_t large, const char* largeUnit, int64_t small, const char* smallUnit) {
  std::string words = std::to_string(large) + " " + largeUnit;
  if (small != 0)
    words += " " + std::to_string(small) + " " + smallUnit;
  return words;
}

}  // namespace

std::string durationWords(int64_t minutes) {
  if (minutes < kMinutesPerHour)
    return std::to_string(minutes) + " min";
  if (minutes < kMinutesPerDay)
    return twoUnits(minutes / kMinutesPerHour, "h", minutes % kMinutesPerHour, "min");
  return twoUnits(minutes / kMinutesPerDay, "d", minutes % kMinutesPerDay / kMinutesPerHour, "h");
}

std::string countdownText(const Task& task, const LocalNow& now) {
  const CivilMinute when = task.when();
  if (!task.active() || !isValidMinute(when))
    return "";
  if (when == now.minute)
    return "now";
  if (when < now.minute)
    return "overdue";
  // A minute that the clock skips when daylight saving starts still lies
  // ahead on the wall clock: at least a minute away.
  const int64_t minutes = elapsedMinutesUntil(now, when);
  return "in " + durationWords(minutes > 0 ? minutes : 1);
}
