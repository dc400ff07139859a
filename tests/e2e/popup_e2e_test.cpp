#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/host_process.h"
#include "host_api.h"
#include "settings/settings_store.h"
#include "support/screenshot.h"

namespace {

// The style file's colours as COLORREF values.
constexpr COLORREF kNormalFill = RGB(0x20, 0x30, 0x40);
constexpr COLORREF kNormalText = RGB(0xE0, 0xF0, 0xF0);
constexpr COLORREF kSelectedFill = RGB(0x00, 0x40, 0xC0);
constexpr COLORREF kSelectedText = RGB(0xA0, 0xFF, 0xFF);
constexpr int kPopupX = 320;
constexpr int kPopupY = 260;
constexpr int kTitleHeight = 14;  // the style's 12-pixel font + 2
const char kTaskText[] = "Stretch your legs";

// Solid items, so that every pixel of a band has the item's colour.
const char kStyle[] =
    "normal.gradient: solid\r\n"
    "normal.color: #203040\r\n"
    "normal.textColor: #E0F0F0\r\n"
    "normal.borderWidth: 0\r\n"
    "normal.fontHeight: 12\r\n"
    "selected.gradient: solid\r\n"
    "selected.color: #0040C0\r\n"
    "selected.textColor: #A0FFFF\r\n"
    "selected.borderWidth: 0\r\n";

SYSTEMTIME addMinutes(SYSTEMTIME time, int minutes) {
  FILETIME file;
  SystemTimeToFileTime(&time, &file);
  ULARGE_INTEGER ticks{{file.dwLowDateTime, file.dwHighDateTime}};
  ticks.QuadPart += static_cast<ULONGLONG>(minutes) * 60 * 10000000;
  file = {ticks.LowPart, ticks.HighPart};
  FileTimeToSystemTime(&file, &time);
  return time;
}

// The minute after the current one, leaving the host at least ten seconds to
// start before it begins.
SYSTEMTIME nextMinuteWithRoomToStart() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  if (now.wSecond >= 50) {
    Sleep((61 - now.wSecond) * 1000);
    GetLocalTime(&now);
  }
  return addMinutes(now, 1);
}

void writePopupTask(const std::string& file, const SYSTEMTIME& due) {
  const char* f = file.c_str();
  WriteInt(f, "Tickwarden.taskCount:", 1);
  WriteBool(f, "Tickwarden.task[0].active:", true);
  WriteInt(f, "Tickwarden.task[0].type:", 0);
  WriteString(f, "Tickwarden.task[0].text:", kTaskText);
  WriteInt(f, "Tickwarden.task[0].minute:", due.wMinute);
  WriteInt(f, "Tickwarden.task[0].hour:", due.wHour);
  WriteInt(f, "Tickwarden.task[0].day:", due.wDay);
  WriteInt(f, "Tickwarden.task[0].month:", due.wMonth);
  WriteInt(f, "Tickwarden.task[0].year:", due.wYear);
  WriteString(f, "Tickwarden.task[0].program:", "");
  WriteString(f, "Tickwarden.task[0].params:", "");
}

// Waits for the host to save the fired task as inactive.
bool taskSavedInactive(const std::string& file, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  do {
    rereadSettingsFiles();
    if (ReadInt(file.c_str(), "Tickwarden.taskCount:", 0) == 1 &&
        !ReadBool(file.c_str(), "Tickwarden.task[0].active:", true))
      return true;
    Sleep(100);
  } while (GetTickCount() - start < timeoutMs);
  return false;
}

TEST(PopupEndToEnd, DueTaskShowsItsTextAndIsSavedInactive) {
  HostProcess host("popup");
  host.writeStyle(kStyle);
  const SYSTEMTIME due = nextMinuteWithRoomToStart();
  writePopupTask(host.taskFile(), due);
  WriteInt(host.settingsFile().c_str(), "Tickwarden.popupWindow.x:", kPopupX);
  WriteInt(host.settingsFile().c_str(), "Tickwarden.popupWindow.y:", kPopupY);
  ASSERT_TRUE(flushSettings());

  ASSERT_TRUE(host.start());
  const HWND popup = host.waitForWindow("TickwardenPopupWindowClass", nullptr, 5000);
  ASSERT_NE(nullptr, popup) << "the popup window is made at start-up";
  EXPECT_FALSE(IsWindowVisible(popup)) << "no task fires in the minute of start-up";

  ASSERT_EQ(popup, host.waitForWindow("TickwardenPopupWindowClass", nullptr, 75000, true))
      << "the task was due at " << due.wHour << ":" << due.wMinute;
  const HWND message = FindWindowExA(popup, nullptr, "EDIT", nullptr);
  ASSERT_NE(nullptr, message);
  EXPECT_EQ(kTaskText, windowText(message));
  EXPECT_TRUE(taskSavedInactive(host.taskFile(), 5000));

  RECT frame{};
  GetWindowRect(popup, &frame);
  EXPECT_EQ(kPopupX, frame.left);
  EXPECT_EQ(kPopupY, frame.top);
  Sleep(500);  // let the host paint
  const Image shot = captureScreen(frame);
  saveArtifact(shot, "e2e_popup_window");
  ASSERT_EQ(240, shot.width);
  ASSERT_EQ(105, shot.height);

  const RECT titleBand = {2, 2, 238, kTitleHeight};
  const RECT messageBox = {10, 20, 230, 80};
  EXPECT_EQ(kSelectedFill, shot.colorAt(3, 3)) << "title band";
  EXPECT_GT(shot.countIn(titleBand, kSelectedText), 20) << "title text";
  EXPECT_EQ(kNormalFill, shot.colorAt(1, 50)) << "background";
  EXPECT_EQ(kNormalFill, shot.colorAt(12, 70)) << "message box background";
  EXPECT_GT(shot.countIn(messageBox, kNormalText), 20) << "message text";

  EXPECT_EQ(0u, host.close());
}

}  // namespace
