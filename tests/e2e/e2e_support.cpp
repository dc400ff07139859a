#include "e2e/e2e_support.h"

#include <algorithm>

SYSTEMTIME addMinutes(SYSTEMTIME time, int minutes) {
  FILETIME file;
  SystemTimeToFileTime(&time, &file);
  ULARGE_INTEGER ticks{{file.dwLowDateTime, file.dwHighDateTime}};
  ticks.QuadPart += static_cast<ULONGLONG>(minutes) * 60 * 10000000;
  file = {ticks.LowPart, ticks.HighPart};
  FileTimeToSystemTime(&file, &time);
  return time;
}

SYSTEMTIME nextMinuteWithRoomToStart() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  if (now.wSecond >= 50) {
    Sleep((61 - now.wSecond) * 1000);
    GetLocalTime(&now);
  }
  return addMinutes(now, 1);
}

RECT clientRect(HWND parent, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void sortInReadingOrder(HWND parent, std::vector<HWND>& children) {
  std::sort(children.begin(), children.end(), [parent](HWND a, HWND b) {
    const RECT ra = clientRect(parent, a);
    const RECT rb = clientRect(parent, b);
    return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
  });
}

Image paintedPicture(HWND window, const char* name) {
  Sleep(500);  // let the host paint
  RECT frame{};
  GetWindowRect(window, &frame);
  const Image shot = captureScreen(frame);
  saveArtifact(shot, name);
  return shot;
}

void type(HWND edit, const std::string& text) {
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, WM_CHAR, VK_BACK, 0);
  for (char c : text)
    SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
}
