// How punctually the minute checks run, and how many minutes go unchecked.
//
// 1. Real thread timers and the real clock: how late after the start of each
//    minute the checks ran (median and maximum, ms). Argument: the number of
//    checks to wait for (default 3, about four minutes with the alignment).
// 2. A simulated week of a timer that fires 16 ms late every time (a period of
//    60,016 ms): minutes left unchecked by the scheduler, which re-arms from
//    the clock at every check, and by a timer aligned to the clock once.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "clock.h"
#include "model/civil_time.h"
#include "platform.h"
#include "schedule/minute_scheduler.h"
#include "support/fake_platform.h"

namespace {

constexpr int64_t kMinuteMs = 60 * 1000;
constexpr int64_t kWeekMs = 7 * 24 * 60 * kMinuteMs;
constexpr int kLateMs = 16;

// ---- 1. Real timers, real clock ----

std::vector<SYSTEMTIME> readingsThisDispatch;

void WINAPI recordingGetLocalTime(SYSTEMTIME* time) {
  GetLocalTime(time);
  readingsThisDispatch.push_back(*time);
}

void measureRealChecks(int wanted) {
  platform().getLocalTime = recordingGetLocalTime;
  std::vector<int> lateness;  // ms after the start of the checked minute
  startMinuteScheduler();
  CivilMinute last = lastCheckedMinute();
  MSG msg;
  while (static_cast<int>(lateness.size()) < wanted && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    readingsThisDispatch.clear();
    DispatchMessageA(&msg);
    if (lastCheckedMinute() != last && !readingsThisDispatch.empty()) {
      last = lastCheckedMinute();
      const SYSTEMTIME& at = readingsThisDispatch.front();
      lateness.push_back(at.wSecond * 1000 + at.wMilliseconds);
      std::printf("  check %zu at %02d:%02d:%02d.%03d\n", lateness.size(), at.wHour, at.wMinute,
                  at.wSecond, at.wMilliseconds);
      std::fflush(stdout);
    }
  }
  stopMinuteScheduler();
  platform() = realPlatform();

  // The first check comes from the one-second alignment timer, the others
  // from the re-armed minute timer.
  std::printf("real timers: first check (alignment) %d ms after the minute began\n",
              lateness.front());
  std::vector<int> rest(lateness.begin() + 1, lateness.end());
  if (rest.empty())
    return;
  std::sort(rest.begin(), rest.end());
  std::printf("real timers: later %zu checks, median %d ms, maximum %d ms after the minute began\n",
              rest.size(), rest[rest.size() / 2], rest.back());
}

// ---- 2. A simulated week ----

// The running number of the wall-clock minute at a fake-clock time.
int64_t minuteAt(int64_t wallMs) {
  return wallMinuteNumber(readingOf(toSystemTime(wallMs)).now.minute);
}

const int64_t kStartOfRun = wallMilliseconds(2024, 5, 17, 10, 0, 20, 500);

struct WeekResult {
  int64_t minutes;
  int64_t unchecked;
  int64_t checkedTwice;
};

WeekResult countMinutes(const std::vector<int64_t>& checkedMinutes, int64_t first, int64_t last) {
  std::map<int64_t, int> checks;
  for (int64_t minute : checkedMinutes)
    ++checks[minute];
  WeekResult result{last - first + 1, 0, 0};
  for (int64_t minute = first; minute <= last; ++minute) {
    const int n = checks.count(minute) ? checks[minute] : 0;
    if (n == 0)
      ++result.unchecked;
    if (n > 1)
      ++result.checkedTwice;
  }
  return result;
}

WeekResult simulateMendedWeek() {
  FakePlatformScope fake;
  fakeWorld().lateness = [](UINT) { return kLateMs; };
  const int64_t start = kStartOfRun;
  setWallClock(start);
  startMinuteScheduler();
  std::vector<int64_t> checked;
  CivilMinute last = lastCheckedMinute();
  runTimersFor(kWeekMs, [&] {
    if (lastCheckedMinute() != last) {
      last = lastCheckedMinute();
      checked.push_back(wallMinuteNumber(last));
    }
  });
  stopMinuteScheduler();
  return countMinutes(checked, minuteAt(start) + 1, minuteAt(start + kWeekMs));
}

// The design that aligns once: a one-second timer finds second 0, then a
// 60-second timer runs on its own, each period 16 ms long.
WeekResult simulateAlignOnceWeek() {
  const int64_t start = kStartOfRun;
  int64_t now = start;
  while (toSystemTime(now).wSecond != 0)
    now += 1000 + kLateMs;
  std::vector<int64_t> checked;
  for (; now <= start + kWeekMs; now += kMinuteMs + kLateMs)
    checked.push_back(minuteAt(now));
  return countMinutes(checked, minuteAt(start) + 1, minuteAt(start + kWeekMs));
}

void printWeek(const char* design, const WeekResult& r) {
  std::printf(
      "simulated week, 60,016 ms period, %-28s %lld minutes, %lld unchecked, %lld checked twice\n",
      design, static_cast<long long>(r.minutes), static_cast<long long>(r.unchecked),
      static_cast<long long>(r.checkedTwice));
}

}  // namespace

int main(int argc, char** argv) {
  const int wanted = argc > 1 ? std::max(2, std::atoi(argv[1])) : 3;

  printWeek("re-armed from the clock:", simulateMendedWeek());
  printWeek("aligned once:", simulateAlignOnceWeek());
  std::fflush(stdout);

  std::printf("real timers: waiting for %d checks\n", wanted);
  std::fflush(stdout);
  measureRealChecks(wanted);
  return 0;
}
