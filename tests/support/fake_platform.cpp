/*
 * Puts one shared FakeWorld behind the entries of platform(). A FakePlatformScope resets that
 * world and installs the fakes; from then on each fake takes its result from the world and may
 * leave a record, an error code or a changed timer there. Tests set results and hooks after the
 * scope is in place, since its constructor wipes the world. Simulated time moves forward in
 * runTimersFor, which picks armed timers by due time and calls them on the calling thread.
 */
#include "support/fake_platform.h"

#include <algorithm>

// The object lives from first use to the end of the program. A reset assigns to it, so a reference
// taken earlier stays valid but sees fresh contents.
FakeWorld& fakeWorld() {
  static FakeWorld world;
  return world;
}

namespace {

// As on Windows, no timer waits less than 10 ms; lateness (or earliness)
// comes on top, but a timer never fires before the current moment.
int64_t fireTimeFor(UINT period) {
  const FakeWorld& w = fakeWorld();
  // With no lateness a period of 1 waits 10 ms. A lateness of -15 makes that -5, which the next
  // line raises to 1, so a re-armed timer is always due later than now and runTimersFor cannot
  // spin on one moment.
  const int64_t wait = std::max<int64_t>(period, USER_TIMER_MINIMUM) + w.lateness(period);
  return w.monotonic + std::max<int64_t>(wait, 1);
}

// The hook runs before the clock is read, so a hook that moves time changes this very reading, and
// one that throws leaves the caller's structure untouched.
void WINAPI fakeGetLocalTime(SYSTEMTIME* time) {
  if (fakeWorld().duringClockRead)
    fakeWorld().duringClockRead();
  *time = wallClockNow();
}

UINT_PTR WINAPI fakeSetTimer(HWND, UINT_PTR id, UINT milliseconds, TIMERPROC callback) {
  FakeWorld& w = fakeWorld();
  if (w.duringSetTimer)
    w.duringSetTimer(milliseconds);
  // A refused call leaves the timers alone: a live timer with the same id keeps its period and due
  // time.
  if (w.refuseTimers) {
    w.setTimerCalls.push_back({id, milliseconds, callback, 0});
    w.lastError = ERROR_NOT_ENOUGH_QUOTA;
    return 0;
  }
  // An id of a live timer re-arms that timer; any other id makes a new one.
  UINT_PTR armed = id;
  // With no timers live, a request for id 5 gets 32767 and the next new timer 32766. The caller
  // must keep the returned id, because the requested one is not used as the key.
  if (!w.timers.count(id))
    armed = w.nextTimerId--;
  w.setTimerCalls.push_back({id, milliseconds, callback, armed});
  // Finds the live entry or creates it. Re-arming therefore replaces period and callback and
  // starts the wait again from the current moment.
  FakeTimer& timer = w.timers[armed];
  timer.period = milliseconds;
  timer.callback = callback;
  timer.nextFire = fireTimeFor(milliseconds);
  return armed;
}

// The id is recorded even when no such timer is live; the result tells the two cases apart.
BOOL WINAPI fakeKillTimer(HWND, UINT_PTR id) {
  FakeWorld& w = fakeWorld();
  w.killedTimers.push_back(id);
  return w.timers.erase(id) ? TRUE : FALSE;
}

SHORT WINAPI fakeGetAsyncKeyState(int key) {
  // The high bit: the key is down now.
  return fakeWorld().keysDown.count(key) ? static_cast<SHORT>(0x8000) : 0;
}

BOOL WINAPI fakeExitWindowsEx(UINT flags, DWORD reason) {
  FakeWorld& w = fakeWorld();
  w.calls.push_back("exit " + std::to_string(flags) + " reason " + std::to_string(reason));
  // With exitResults {FALSE, TRUE} and no exitErrors, the first call is refused with
  // ERROR_PRIVILEGE_NOT_HELD, the second succeeds, and later ones succeed by default.
  if (w.exitResults.empty())
    return TRUE;
  const BOOL result = w.exitResults.front();
  w.exitResults.erase(w.exitResults.begin());
  if (!result) {
    w.lastError = ERROR_PRIVILEGE_NOT_HELD;
    // Errors are used up by refusals alone, so a success in between does not shift which error
    // belongs to which refusal.
    if (!w.exitErrors.empty()) {
      w.lastError = w.exitErrors.front();
      w.exitErrors.erase(w.exitErrors.begin());
    }
  }
  return result;
}

// A marker that the fakes only compare, so the log can tell this token from other handles.
HANDLE const kFakeToken = reinterpret_cast<HANDLE>(0x7070);

BOOL WINAPI fakeOpenProcessToken(HANDLE process, DWORD access, HANDLE* token) {
  FakeWorld& w = fakeWorld();
  const bool own = process == GetCurrentProcess();
  w.calls.push_back(std::string("open token") + (own ? " own" : " other") + " access " +
                    std::to_string(access));
  if (w.openTokenResult)
    *token = kFakeToken;
  else
    w.lastError = ERROR_ACCESS_DENIED;
  return w.openTokenResult;
}

BOOL WINAPI fakeLookupPrivilegeValue(const char* system, const char* name, LUID* luid) {
  FakeWorld& w = fakeWorld();
  w.calls.push_back(std::string("lookup ") + (system ? system : "(local)") + " " + name);
  // The same LUID is given for any name, and also when the lookup is set to fail.
  luid->LowPart = 19;
  luid->HighPart = 0;
  if (!w.lookupResult)
    w.lastError = ERROR_NO_SUCH_PRIVILEGE;
  return w.lookupResult;
}

BOOL WINAPI fakeAdjustTokenPrivileges(HANDLE token, BOOL disableAll, TOKEN_PRIVILEGES* newState,
                                      DWORD bufferLength, TOKEN_PRIVILEGES* previousState, DWORD*) {
  FakeWorld& w = fakeWorld();
  w.calls.push_back(
      std::string("adjust") + (token == kFakeToken ? " token" : " other") +
      (disableAll ? " disable-all" : "") +
      (previousState && bufferLength >= sizeof(TOKEN_PRIVILEGES) ? " previous" : " no-previous"));
  // The structure is copied by value and has room for one privilege, so further entries of a
  // longer list are not kept.
  w.lastAdjustedState = *newState;
  w.lastError = w.adjustError;
  return w.adjustResult;
}

BOOL WINAPI fakeCloseHandle(HANDLE handle) {
  fakeWorld().calls.push_back(handle == kFakeToken ? "close token" : "close other");
  return TRUE;
}

BOOL WINAPI fakeSetSystemPowerState(BOOL suspend, BOOL force) {
  FakeWorld& w = fakeWorld();
  w.calls.push_back("power suspend " + std::to_string(suspend) + " force " + std::to_string(force));
  // The hook runs after the call is logged and before the result is read, so it can still change
  // powerResult.
  if (w.duringSuspend)
    w.duringSuspend();
  if (!w.powerResult)
    w.lastError = w.powerError;
  return w.powerResult;
}

DWORD WINAPI fakeGetLastError() {
  return fakeWorld().lastError;
}

// Keeps a null argument apart from an empty one in the log: null against a pair of quotes.
std::string shown(const char* text) {
  return text ? "\"" + std::string(text) + "\"" : "null";
}

HINSTANCE WINAPI fakeShellExecute(HWND owner, const char* verb, const char* file,
                                  const char* parameters, const char* directory, int show) {
  FakeWorld& w = fakeWorld();
  // Null strings become empty here; the line written to calls below still shows the difference.
  const ShellExecuteCall call{
      owner, verb ? verb : "", file ? file : "", parameters ? parameters : "", directory != nullptr,
      show};
  if (w.duringLaunch)
    w.duringLaunch(call);
  w.launches.push_back(call);
  w.calls.push_back(std::string("shell") + (owner ? " owner" : " no-owner") + " " + shown(verb) +
                    " " + shown(file) + " " + shown(parameters) + " " + shown(directory) +
                    " show " + std::to_string(show));
  // ShellExecute reports success with a value above 32, so this counts as a launch that worked.
  return reinterpret_cast<HINSTANCE>(42);
}

int WINAPI fakeMessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
  FakeWorld& w = fakeWorld();
  const MessageBoxCall call{owner, text ? text : "", caption ? caption : "", flags};
  // The box is recorded after it is answered, so a box opened from within the answer comes before
  // this one in messageBoxes.
  const int answer = w.answerMessageBox ? w.answerMessageBox(call) : IDNO;
  w.messageBoxes.push_back(call);
  return answer;
}

BOOL WINAPI fakeGetOpenFileName(OPENFILENAMEA* request) {
  FakeWorld& w = fakeWorld();
  ++w.openDialogs;
  // A shallow copy: its pointers still lead to the caller's buffers and are good only while those
  // live.
  w.lastOpenRequest = *request;
  if (w.chosenFile.empty())
    return FALSE;
  // Copies at most nMaxFile - 1 characters and ends them with a null, so a longer name is cut to
  // fit the caller's buffer.
  lstrcpynA(request->lpstrFile, w.chosenFile.c_str(), static_cast<int>(request->nMaxFile));
  return TRUE;
}

BOOL WINAPI fakeMessageBeep(UINT type) {
  fakeWorld().sounds.push_back("beep " + std::to_string(type));
  return TRUE;
}

BOOL WINAPI fakePlaySound(const char* sound, HMODULE, DWORD flags) {
  fakeWorld().sounds.push_back("play " + std::string(sound ? sound : "(null)") + " flags " +
                               std::to_string(flags));
  return TRUE;
}

}  // namespace

// Holds until the hook is replaced or the next scope resets the world.
void answerEveryBoxWith(int answer) {
  fakeWorld().answerMessageBox = [answer](const MessageBoxCall&) { return answer; };
}

// The entries are saved before the first is replaced, so a nested scope saves the outer scope's
// fakes. Scopes must end in the reverse order of their creation.
FakePlatformScope::FakePlatformScope() : saved_(platform()) {
  fakeWorld() = FakeWorld();
  Platform& p = platform();
  p.getLocalTime = fakeGetLocalTime;
  p.setTimer = fakeSetTimer;
  p.killTimer = fakeKillTimer;
  p.getAsyncKeyState = fakeGetAsyncKeyState;
  p.exitWindowsEx = fakeExitWindowsEx;
  p.openProcessToken = fakeOpenProcessToken;
  p.lookupPrivilegeValue = fakeLookupPrivilegeValue;
  p.adjustTokenPrivileges = fakeAdjustTokenPrivileges;
  p.closeHandle = fakeCloseHandle;
  p.setSystemPowerState = fakeSetSystemPowerState;
  p.getLastError = fakeGetLastError;
  p.shellExecute = fakeShellExecute;
  p.messageBox = fakeMessageBox;
  p.getOpenFileName = fakeGetOpenFileName;
  p.messageBeep = fakeMessageBeep;
  p.playSound = fakePlaySound;
}

FakePlatformScope::~FakePlatformScope() {
  platform() = saved_;
}

int64_t wallMilliseconds(int year, int month, int day, int hour, int minute, int second,
                         int millisecond) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  t.wSecond = static_cast<WORD>(second);
  t.wMilliseconds = static_cast<WORD>(millisecond);
  FILETIME f;
  SystemTimeToFileTime(&t, &f);
  ULARGE_INTEGER u;
  u.LowPart = f.dwLowDateTime;
  u.HighPart = f.dwHighDateTime;
  // A FILETIME counts units of 100 ns, 10000 to the millisecond: one second past the start of 1601
  // is 10000000 units, which gives 1000.
  return static_cast<int64_t>(u.QuadPart / 10000);
}

// The inverse of wallMilliseconds. Neither applies a time zone, so the fields come back as they
// were given.
SYSTEMTIME toSystemTime(int64_t wallMs) {
  ULARGE_INTEGER u;
  u.QuadPart = static_cast<ULONGLONG>(wallMs) * 10000;
  FILETIME f;
  f.dwLowDateTime = u.LowPart;
  f.dwHighDateTime = u.HighPart;
  SYSTEMTIME t{};
  FileTimeToSystemTime(&f, &t);
  return t;
}

void setWallClock(int64_t wallMs) {
  FakeWorld& w = fakeWorld();
  // At monotonic 500, setting 10000 stores 9500; 250 ms later the clock reads 10250. Armed timers
  // keep their due times, as these are monotonic.
  w.wallOffset = wallMs - w.monotonic;
}

SYSTEMTIME wallClockNow() {
  const FakeWorld& w = fakeWorld();
  return toSystemTime(w.monotonic + w.wallOffset);
}

// The earliest timer is searched for anew on each pass, because a callback may arm, re-arm or kill
// timers. A timer of period 100 armed at 0 and run for 250 fires at 100 and 200, and time then
// stops at 250 with the next firing due at 300.
void runTimersFor(int64_t milliseconds, const std::function<void()>& afterEachFire) {
  FakeWorld& w = fakeWorld();
  const int64_t end = w.monotonic + milliseconds;
  for (;;) {
    auto next = w.timers.end();
    // The comparison is strict and the map is ordered by id, so of timers due at the same moment
    // the lowest id fires first.
    for (auto it = w.timers.begin(); it != w.timers.end(); ++it)
      if (next == w.timers.end() || it->second.nextFire < next->second.nextFire)
        next = it;
    // A timer due exactly at the end still fires.
    if (next == w.timers.end() || next->second.nextFire > end)
      break;
    const UINT_PTR id = next->first;
    FakeTimer& timer = next->second;
    // A hook may have moved time past the due moment; the timer then fires late and time does not
    // go back.
    if (timer.nextFire > w.monotonic)
      w.monotonic = timer.nextFire;
    // Periodic: the next firing counts from this one, lateness included.
    timer.nextFire = fireTimeFor(timer.period);
    // Copied, and the timer re-armed, before the call: the callback may kill its own timer, after
    // which the reference to it is dead.
    const TIMERPROC callback = timer.callback;
    callback(nullptr, WM_TIMER, id, 0);
    if (afterEachFire)
      afterEachFire();
  }
  w.monotonic = end;
}
