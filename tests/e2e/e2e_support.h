// Helpers that the end-to-end tests share: a style with solid colours, minutes
// on the wall clock, the host's task file as it stands on disk, pictures of
// painted windows, and typing into and waiting for the host's windows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "support/poll_until.h"
#include "support/screenshot.h"

// A style of solid items, so that every pixel of a band has the item's colour.
inline constexpr char kSolidStyle[] =
    "normal.gradient: solid\r\n"
    "normal.color: #203040\r\n"
    "normal.textColor: #E0F0F0\r\n"
    "normal.borderWidth: 0\r\n"
    "normal.fontHeight: 12\r\n"
    "selected.gradient: solid\r\n"
    "selected.color: #0040C0\r\n"
    "selected.textColor: #A0FFFF\r\n"
    "selected.borderWidth: 0\r\n";
// kSolidStyle's colours as COLORREF values.
constexpr COLORREF kSolidNormalFill = RGB(0x20, 0x30, 0x40);
constexpr COLORREF kSolidNormalText = RGB(0xE0, 0xF0, 0xF0);
constexpr COLORREF kSolidSelectedFill = RGB(0x00, 0x40, 0xC0);
constexpr COLORREF kSolidSelectedText = RGB(0xA0, 0xFF, 0xFF);

// How long the host may take to show, change or save what it was asked to,
// or to fire a task once its minute has come, on a machine loaded with other
// tests: a test waits that long only when something is wrong.
constexpr DWORD kHostAnswerMs = 15000;

// The name of this run of the end-to-end tests (TICKWARDEN_E2E_RUN, "e2e"
// without it): the runs with the build's and with the packaged DLL keep their
// host folders and pictures apart by it.
std::string e2eRunName();
// Saves the picture for people as RUN_WHAT in the artifact folder.
void savePicture(const Image& image, const std::string& what);

// The time the given number of minutes later (earlier when negative), with
// its seconds and milliseconds as they were.
SYSTEMTIME addMinutes(SYSTEMTIME time, int minutes);
// The time at the start of its minute.
SYSTEMTIME startOfMinute(SYSTEMTIME time);
// Whole minutes from one time to the other (negative when it is earlier).
int minutesFrom(const SYSTEMTIME& from, const SYSTEMTIME& to);
// Milliseconds from now to the local time (0 once it has passed).
DWORD millisecondsUntil(const SYSTEMTIME& time);
// "HH:MM on DD.MM.YYYY", for messages.
std::string describeMinute(const SYSTEMTIME& time);

// Makes the next read of each settings file in this process see what other
// processes wrote to it.
void rereadSettingsFiles();

// A task as the host saved it in its task file.
struct SavedTask {
  bool active = false;
  int type = -1;
  std::string text, program, params, repeat;
  SYSTEMTIME when{};  // its minute; seconds 0
};
int savedTaskCount(const std::string& taskFile);
SavedTask savedTask(const std::string& taskFile, int index);
// Writes the task as the host would save it, through this process's settings
// store (flushSettings() writes it out); the count is the caller's.
void storeTask(const std::string& taskFile, int index, const SavedTask& task);
bool isAt(const SavedTask& task, const SYSTEMTIME& minute);

// How often the tests look again at another process's windows and files.
constexpr DWORD kPollMs = 50;

// Polls the condition on the task file, read again from disk for each try.
template <typename Condition>
bool waitForTaskFile(Condition condition, DWORD timeoutMs) {
  return pollUntil(
      [&] {
        rereadSettingsFiles();
        return condition();
      },
      timeoutMs, kPollMs);
}

// The window as it is on screen once it has painted: it and its children are
// invalidated and painted at once (RDW_UPDATENOW sends WM_PAINT, so this
// returns when the window's own thread has handled it), and then the screen
// is captured until two captures 100 ms apart agree (5 s at most).
Image capturePainted(HWND window);
// The same for a rectangle of the screen, with each of the windows painted.
Image capturePainted(const RECT& area, const std::vector<HWND>& windows);

// The child's rectangle in the parent's client coordinates.
RECT clientRect(HWND parent, HWND child);

// The children sorted by where they stand: top to bottom, then left to right.
void sortInReadingOrder(HWND parent, std::vector<HWND>& children);

// capturePainted(window), saved for people as savePicture does.
Image paintedPicture(HWND window, const char* what);

// Replaces the field's content by typing, as the keyboard would.
void type(HWND edit, const std::string& text);
