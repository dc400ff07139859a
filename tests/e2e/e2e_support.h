// Helpers that the end-to-end tests share: a style with solid colours, minutes
// on the wall clock, and typing into and waiting for the host's windows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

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

// The time the given number of minutes later (earlier when negative).
SYSTEMTIME addMinutes(SYSTEMTIME time, int minutes);

// The minute after the current one, leaving the host at least ten seconds to
// start before it begins; sleeps into the next minute when this one ends soon.
SYSTEMTIME nextMinuteWithRoomToStart();

// The child's rectangle in the parent's client coordinates.
RECT clientRect(HWND parent, HWND child);

// The children sorted by where they stand: top to bottom, then left to right.
void sortInReadingOrder(HWND parent, std::vector<HWND>& children);

// The window as it stands on screen once the host had time to paint it,
// saved as an artifact under the name.
Image paintedPicture(HWND window, const char* name);

// Replaces the field's content by typing, as the keyboard would.
void type(HWND edit, const std::string& text);

// Polls the condition until it holds; false when the time ran out first.
template <typename Condition>
bool waitFor(Condition condition, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > timeoutMs)
      return false;
    Sleep(50);
  }
  return true;
}
