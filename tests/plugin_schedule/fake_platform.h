// A fake platform for the scheduler and action tests: a simulated wall clock
// over a simulated monotonic time, thread timers that fire when the test runs
// simulated time forward, and a log of the session, power and launch calls.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct FakeTimer {
  UINT period = 0;
  int64_t nextFire = 0;  // simulated monotonic milliseconds
  TIMERPROC callback = nullptr;
};

struct SetTimerCall {
  UINT_PTR requestedId;
  UINT milliseconds;
  TIMERPROC callback;
};

struct FakeWorld {
  // Monotonic milliseconds; the wall clock is this plus wallOffset.
  int64_t monotonic = 0;
  int64_t wallOffset = 0;

  std::map<UINT_PTR, FakeTimer> timers;
  UINT_PTR nextTimerId = 32767;
  std::vector<SetTimerCall> setTimerCalls;
  std::vector<UINT_PTR> killedTimers;
  // How late (or, negative, early) a timer armed for the given period fires.
  std::function<int(UINT period)> lateness = [](UINT) { return 0; };

  // The session, power and launch calls in the order made, e.g. "exit 8".
  std::vector<std::string> calls;
  std::vector<BOOL> exitResults;  // consumed one per ExitWindowsEx; TRUE when empty
  BOOL openTokenResult = TRUE;
  BOOL lookupResult = TRUE;
  BOOL adjustResult = TRUE;
  BOOL powerResult = TRUE;
  // Runs inside SetSystemPowerState, e.g. to let time pass while suspended.
  std::function<void()> duringSuspend;
  TOKEN_PRIVILEGES lastAdjustedState{};
};

FakeWorld& fakeWorld();

// Replaces the platform's clock, timers, session, power and launch entries
// with the fake ones over a fresh world; restores the real ones on destruction.
class FakePlatformScope {
 public:
  FakePlatformScope();
  ~FakePlatformScope();
  FakePlatformScope(const FakePlatformScope&) = delete;
  FakePlatformScope& operator=(const FakePlatformScope&) = delete;
};

// Milliseconds since 1601-01-01 of a wall-clock time.
int64_t wallMilliseconds(int year, int month, int day, int hour, int minute, int second = 0,
                         int millisecond = 0);
SYSTEMTIME toSystemTime(int64_t wallMs);
// Sets the wall clock without moving monotonic time.
void setWallClock(int64_t wallMs);
SYSTEMTIME wallClockNow();

// Fires the due timers in order until monotonic time reaches the end,
// calling afterEachFire after every callback.
void runTimersFor(int64_t milliseconds, const std::function<void()>& afterEachFire = {});
