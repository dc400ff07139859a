/*
 * Does calendar arithmetic on SYSTEMTIME values, reads and writes tasks in the task file, and
 * captures windows after forcing a repaint. The time calculations go through fileTimeOf, which
 * turns a date into one linear tick count. savedTask and storeTask build their keys with taskKey,
 * so what one writes the other finds. Both work through this process's settings store: a test
 * calls rereadSettingsFiles to see the host's latest writes, and flushSettings before the host can
 * see its own. Both capturePainted overloads repaint first and then let settledCapture wait until
 * the screen stops changing.
 */
#include "e2e/e2e_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "host_api.h"
#include "settings/settings_store.h"

namespace {

ULONGLONG fileTimeOf(const SYSTEMTIME& time) {
  FILETIME file;
  SystemTimeToFileTime(&time, &file);
  return ULARGE_INTEGER{{file.dwLowDateTime, file.dwHighDateTime}}.QuadPart;
}

// FILETIME counts in units of 100 nanoseconds.
constexpr ULONGLONG kTicksPerMillisecond = 10000;

// The colon belongs to the key: index 0 and "hour" give "Tickwarden.task[0].hour:".
std::string taskKey(int index, const char* field) {
  return "Tickwarden.task[" + std::to_string(index) + "]." + field + ":";
}

// Captures the area until two captures in a row agree (at most 5 s).
Image settledCapture(const RECT& area) {
  Image last = captureScreen(area);
  const DWORD start = GetTickCount();
  for (;;) {
    Sleep(100);
    Image next = captureScreen(area);
    // After the time limit the newest capture is returned as it is, so an area that never settles
    // still yields a picture. The unsigned subtraction stays right when the tick count wraps.
    if (next.pixels == last.pixels || GetTickCount() - start > 5000)
      return next;
    last = std::move(next);
  }
}

void paintNow(HWND window) {
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace

std::string e2eRunName() {
  const char* run = std::getenv("TICKWARDEN_E2E_RUN");
  return run && *run ? run : "e2e";
}

void savePicture(const Image& image, const std::string& what) {
  saveArtifact(image, e2eRunName() + "_" + what);
}

SYSTEMTIME addMinutes(SYSTEMTIME time, int minutes) {
  ULARGE_INTEGER ticks;
  // Negative minutes work through unsigned wrap-around: -1 becomes 2^64 - 1, the product 2^64 -
  // 600,000,000, and the sum lands one minute earlier.
  ticks.QuadPart =
      fileTimeOf(time) + static_cast<ULONGLONG>(minutes) * 60 * 1000 * kTicksPerMillisecond;
  const FILETIME file = {ticks.LowPart, ticks.HighPart};
  FileTimeToSystemTime(&file, &time);
  return time;
}

SYSTEMTIME startOfMinute(SYSTEMTIME time) {
  time.wSecond = 0;
  time.wMilliseconds = 0;
  return time;
}

int minutesFrom(const SYSTEMTIME& from, const SYSTEMTIME& to) {
  const auto minutes = [](const SYSTEMTIME& time) {
    return static_cast<long long>(fileTimeOf(time) / (60 * 1000 * kTicksPerMillisecond));
  };
  // Each time is cut to its whole minute before subtracting, so 10:00:59 to 10:01:00 counts as 1
  // minute although only a second lies between.
  return static_cast<int>(minutes(to) - minutes(from));
}

DWORD millisecondsUntil(const SYSTEMTIME& time) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  const ULONGLONG then = fileTimeOf(time);
  const ULONGLONG current = fileTimeOf(now);
  // Compared before subtracting, since the unsigned difference would wrap to a huge wait for a
  // past time. A DWORD of milliseconds holds about 49 days.
  return then > current ? static_cast<DWORD>((then - current) / kTicksPerMillisecond) : 0;
}

std::string describeMinute(const SYSTEMTIME& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%02u:%02u on %02u.%02u.%04u", time.wHour, time.wMinute,
                time.wDay, time.wMonth, time.wYear);
  return text;
}

void rereadSettingsFiles() {
  endOfMessageSettings();
}

int savedTaskCount(const std::string& taskFile) {
  return ReadInt(taskFile.c_str(), "Tickwarden.taskCount:", 0);
}

// Keys that are absent give the defaults passed here, so an index beyond the saved tasks reads as
// an inactive task of type -1 with empty texts.
SavedTask savedTask(const std::string& taskFile, int index) {
  const auto key = [index](const char* field) { return taskKey(index, field); };
  const auto text = [&](const char* field) {
    // A std::string must not be built from a null pointer.
    const char* value = ReadString(taskFile.c_str(), key(field).c_str(), "");
    return std::string(value ? value : "");
  };
  const auto number = [&](const char* field) {
    return static_cast<WORD>(ReadInt(taskFile.c_str(), key(field).c_str(), 0));
  };
  SavedTask task;
  task.active = ReadBool(taskFile.c_str(), key("active").c_str(), false);
  task.type = ReadInt(taskFile.c_str(), key("type").c_str(), -1);
  task.text = text("text");
  task.program = text("program");
  task.params = text("params");
  task.repeat = text("repeat");
  task.when.wMinute = number("minute");
  task.when.wHour = number("hour");
  task.when.wDay = number("day");
  task.when.wMonth = number("month");
  task.when.wYear = number("year");
  return task;
}

void storeTask(const std::string& taskFile, int index, const SavedTask& task) {
  const auto key = [index](const char* field) { return taskKey(index, field); };
  const char* f = taskFile.c_str();
  WriteBool(f, key("active").c_str(), task.active);
  WriteInt(f, key("type").c_str(), task.type);
  WriteString(f, key("text").c_str(), task.text.c_str());
  WriteInt(f, key("minute").c_str(), task.when.wMinute);
  WriteInt(f, key("hour").c_str(), task.when.wHour);
  WriteInt(f, key("day").c_str(), task.when.wDay);
  WriteInt(f, key("month").c_str(), task.when.wMonth);
  WriteInt(f, key("year").c_str(), task.when.wYear);
  WriteString(f, key("program").c_str(), task.program.c_str());
  WriteString(f, key("params").c_str(), task.params.c_str());
  // An absent repeat key reads back as an empty string in savedTask, so nothing is lost by leaving
  // it out.
  if (!task.repeat.empty())
    WriteString(f, key("repeat").c_str(), task.repeat.c_str());
}

// Seconds, milliseconds and the day of the week are left out of the comparison.
bool isAt(const SavedTask& task, const SYSTEMTIME& minute) {
  return task.when.wMinute == minute.wMinute && task.when.wHour == minute.wHour &&
         task.when.wDay == minute.wDay && task.when.wMonth == minute.wMonth &&
         task.when.wYear == minute.wYear;
}

Image capturePainted(HWND window) {
  paintNow(window);
  RECT frame{};
  GetWindowRect(window, &frame);
  return settledCapture(frame);
}

Image capturePainted(const RECT& area, const std::vector<HWND>& windows) {
  for (HWND window : windows)
    paintNow(window);
  return settledCapture(area);
}

RECT clientRect(HWND parent, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  // The RECT is passed as two points, its top left and bottom right corners, hence the count of 2.
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void sortInReadingOrder(HWND parent, std::vector<HWND>& children) {
  std::sort(children.begin(), children.end(), [parent](HWND a, HWND b) {
    const RECT ra = clientRect(parent, a);
    const RECT rb = clientRect(parent, b);
    // Fields count as one row only when their tops are exactly equal; one pixel of difference
    // decides the order.
    return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
  });
}

Image paintedPicture(HWND window, const char* what) {
  const Image shot = capturePainted(window);
  savePicture(shot, what);
  return shot;
}

void type(HWND edit, const std::string& text) {
  // Selects the whole content, which the backspace then deletes. The messages go straight to the
  // field, so it needs no keyboard focus, and each is handled before the next is sent.
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, WM_CHAR, VK_BACK, 0);
  for (char c : text)
    SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
}
