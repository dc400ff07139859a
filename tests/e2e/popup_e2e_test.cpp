#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"
#include "e2e/host_process.h"
#include "host_api.h"
#include "settings/settings_store.h"
#include "support/screenshot.h"

namespace {

constexpr int kPopupX = 320;
constexpr int kPopupY = 260;
constexpr int kTitleHeight = 14;  // the style's 12-pixel font + 2
const char kTaskText[] = "Stretch your legs";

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
  host.writeStyle(kSolidStyle);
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
  EXPECT_EQ(kSolidSelectedFill, shot.colorAt(3, 3)) << "title band";
  EXPECT_GT(shot.countIn(titleBand, kSolidSelectedText), 20) << "title text";
  EXPECT_EQ(kSolidNormalFill, shot.colorAt(1, 50)) << "background";
  EXPECT_EQ(kSolidNormalFill, shot.colorAt(12, 70)) << "message box background";
  EXPECT_GT(shot.countIn(messageBox, kSolidNormalText), 20) << "message text";

  EXPECT_EQ(0u, host.close());
}

}  // namespace
