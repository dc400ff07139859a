// The one fake of the platform seam, for tests and benchmarks: a simulated
// wall clock over simulated monotonic time, thread timers that fire when the
// test runs time forward, the key state, and a record of the session, power,
// launch, message box, open-file and sound calls. FakePlatformScope puts every fake
// entry in place over a fresh world and puts back what was there before.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform.h"

struct FakeTimer {
  UINT period = 0;
  int64_t nextFire = 0;  // simulated monotonic milliseconds
  TIMERPROC callback = nullptr;
};

struct SetTimerCall {
  UINT_PTR requestedId;
  UINT milliseconds;
  TIMERPROC callback;
  UINT_PTR armedId;  // what the fake returned
};

struct MessageBoxCall {
  HWND owner;
  std::string text;
  std::string caption;
  UINT flags;
};

struct ShellExecuteCall {
  HWND owner;
  std::string verb;
  std::string file;
  std::string parameters;
  bool hasDirectory;
  int show;
};

struct FakeWorld {
  // Monotonic milliseconds; the wall clock is this plus wallOffset.
  int64_t monotonic = 0;
  int64_t wallOffset = 0;
  // Runs inside every clock reading; a throw is a clock that fails.
  std::function<void()> duringClockRead;

  std::map<UINT_PTR, FakeTimer> timers;
  UINT_PTR nextTimerId = 32767;
  std::vector<SetTimerCall> setTimerCalls;
  std::vector<UINT_PTR> killedTimers;
  // Runs inside every SetTimer, before the timer is armed.
  std::function<void(UINT milliseconds)> duringSetTimer;
  // Every SetTimer fails (returns 0, recorded with armedId 0) and leaves
  // ERROR_NOT_ENOUGH_QUOTA, as when the process has used up its timers.
  bool refuseTimers = false;
  // How late (or, negative, early) a timer armed for the given period fires.
  std::function<int(UINT period)> lateness = [](UINT) { return 0; };

  // Virtual-key codes that GetAsyncKeyState reports as down.
  std::set<int> keysDown;

  // The session, power and launch calls in the order made, e.g. "exit 8".
  std::vector<std::string> calls;
  std::vector<BOOL> exitResults;  // consumed one per ExitWindowsEx; TRUE when empty
  // The error that each refused ExitWindowsEx leaves, consumed one per
  // refusal; ERROR_PRIVILEGE_NOT_HELD when empty.
  std::vector<DWORD> exitErrors;
  BOOL openTokenResult = TRUE;  // FALSE leaves ERROR_ACCESS_DENIED
  BOOL lookupResult = TRUE;     // FALSE leaves ERROR_NO_SUCH_PRIVILEGE
  BOOL adjustResult = TRUE;
  // What AdjustTokenPrivileges leaves, whatever it returns: with TRUE,
  // ERROR_NOT_ALL_ASSIGNED is a token that does not hold the privilege.
  DWORD adjustError = ERROR_SUCCESS;
  BOOL powerResult = TRUE;
  DWORD powerError = ERROR_ACCESS_DENIED;  // what a refused SetSystemPowerState leaves
  // What GetLastError answers: the fakes above set it as the real calls do.
  DWORD lastError = ERROR_SUCCESS;
  // Runs inside SetSystemPowerState, e.g. to let time pass while suspended.
  std::function<void()> duringSuspend;
  TOKEN_PRIVILEGES lastAdjustedState{};

  // Program launches, also written to `calls`. A throw from duringLaunch is a
  // launch that fails; it is not recorded.
  std::vector<ShellExecuteCall> launches;
  std::function<void(const ShellExecuteCall&)> duringLaunch;

  // Boxes that were shown, in order. The answer comes from answerMessageBox,
  // which runs while the box is open (it may run other steps, or throw as a
  // box that cannot be shown, which is then not recorded); unset: IDNO.
  std::vector<MessageBoxCall> messageBoxes;
  std::function<int(const MessageBoxCall&)> answerMessageBox;

  // Sounds in the order played: "beep 64" (MessageBeep's type) or
  // "play C:\x.wav flags 131075" (PlaySound's sound and flags).
  std::vector<std::string> sounds;

  // The open-file dialog: the file it answers with (empty: cancelled).
  std::string chosenFile;
  int openDialogs = 0;
  OPENFILENAMEA lastOpenRequest{};
};

FakeWorld& fakeWorld();

// Every box is answered with the same button.
void answerEveryBoxWith(int answer);

// Replaces every platform entry with its fake over a fresh world; restores
// the entries that were in place before on destruction. The world stays as
// the scope left it (a nested scope starts a fresh one), so hooks that a test
// set are only called while a scope is in place.
class FakePlatformScope {
 public:
  FakePlatformScope();
  ~FakePlatformScope();
  FakePlatformScope(const FakePlatformScope&) = delete;
  FakePlatformScope& operator=(const FakePlatformScope&) = delete;

 private:
  Platform saved_;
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
