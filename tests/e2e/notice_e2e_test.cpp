#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"
#include "e2e/host_process.h"
#include "host_api.h"
#include "settings/settings_store.h"
#include "support/screenshot.h"
#include "support/window_order.h"

namespace {

const char kFiredText[] = "Stretch your legs";
const char kLaterText[] = "Lunch";
constexpr int kPopupX = 320;
constexpr int kPopupY = 260;

void writePopupTask(const std::string& file, int index, const char* text, const SYSTEMTIME& due) {
  const char* f = file.c_str();
  const auto key = [index](const char* field) {
    return "Tickwarden.task[" + std::to_string(index) + "]." + field + ":";
  };
  WriteBool(f, key("active").c_str(), true);
  WriteInt(f, key("type").c_str(), 0);
  WriteString(f, key("text").c_str(), text);
  WriteInt(f, key("minute").c_str(), due.wMinute);
  WriteInt(f, key("hour").c_str(), due.wHour);
  WriteInt(f, key("day").c_str(), due.wDay);
  WriteInt(f, key("month").c_str(), due.wMonth);
  WriteInt(f, key("year").c_str(), due.wYear);
  WriteString(f, key("program").c_str(), "");
  WriteString(f, key("params").c_str(), "");
}

// Whether the task with the text is stored active; -1 when none is stored.
int storedActive(const std::string& file, const char* text) {
  const char* f = file.c_str();
  const int count = ReadInt(f, "Tickwarden.taskCount:", 0);
  for (int i = 0; i < count; ++i) {
    const std::string prefix = "Tickwarden.task[" + std::to_string(i) + "].";
    const char* stored = ReadString(f, (prefix + "text:").c_str(), "");
    if (stored && std::string(stored) == text)
      return ReadBool(f, (prefix + "active:").c_str(), false) ? 1 : 0;
  }
  return -1;
}

bool noBoxShown(const HostProcess& host) {
  for (HWND box : host.windows("#32770", nullptr))
    if (IsWindowVisible(box))
      return false;
  return true;
}

// The popup sounds and stays until answered, coming to the front again at
// the next minute; the list counts down to the task still to come.
TEST(NoticeEndToEnd, APopupThatSoundsAndRepeatsWithACountdownInTheList) {
  HostProcess host("popup_notice");
  host.writeStyle(kSolidStyle);
  const SYSTEMTIME due = nextMinuteWithRoomToStart();
  const std::string tasks = host.taskFile();
  WriteInt(tasks.c_str(), "Tickwarden.taskCount:", 2);
  writePopupTask(tasks, 0, kFiredText, due);
  writePopupTask(tasks, 1, kLaterText, addMinutes(due, 120));
  const std::string settingsFile = host.settingsFile();
  const char* settings = settingsFile.c_str();
  WriteString(settings, "Tickwarden.popupSound:", "asterisk");
  WriteInt(settings, "Tickwarden.popupRepeatMinutes:", 1);
  WriteString(settings, "Tickwarden.format:", "$c  $t");
  WriteInt(settings, "Tickwarden.popupWindow.x:", kPopupX);
  WriteInt(settings, "Tickwarden.popupWindow.y:", kPopupY);
  ASSERT_TRUE(flushSettings());

  ASSERT_TRUE(host.start());
  const HWND list = host.waitForWindow("TickwardenClass", nullptr, 5000);
  ASSERT_NE(nullptr, list);
  const HWND popup = host.waitForWindow("TickwardenPopupWindowClass", nullptr, 5000);
  ASSERT_NE(nullptr, popup);
  EXPECT_TRUE(noBoxShown(host)) << "the sound's setting needs no box";

  ASSERT_EQ(popup, host.waitForWindow("TickwardenPopupWindowClass", nullptr, 75000, true))
      << "the task was due at " << due.wHour << ":" << due.wMinute;
  const HWND message = FindWindowExA(popup, nullptr, "EDIT", nullptr);
  ASSERT_NE(nullptr, message);
  EXPECT_EQ(kFiredText, windowText(message));
  EXPECT_TRUE(waitFor(
      [&] {
        rereadSettingsFiles();
        return storedActive(tasks, kFiredText) == 0;
      },
      5000))
      << "the fired task is saved inactive";
  EXPECT_EQ(1, storedActive(tasks, kLaterText));
  EXPECT_EQ(2, ReadInt(tasks.c_str(), "Tickwarden.taskCount:", 0));
  const Image inTwoHours = paintedPicture(list, "e2e_list_countdown");
  EXPECT_GT(inTwoHours.count(kSolidNormalText), 20) << "the rows' text";

  // A window of the test in front of the popup, away from the list; the test
  // answers its messages while it waits.
  const HWND other =
      CreateWindowExA(WS_EX_TOPMOST, "STATIC", "other", WS_POPUP, kPopupX - 20, kPopupY - 20, 120,
                      80, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, other);
  ShowWindow(other, SW_SHOWNOACTIVATE);
  pumpMessages();
  ASSERT_TRUE(standsInFrontOf(other, popup));

  // The next minute's check: nobody answered, so the popup comes to the front
  // and stays; the countdown is one minute less.
  EXPECT_TRUE(pumpUntil([&] { return standsInFrontOf(popup, other); }, 70000))
      << "the popup came to the front again";
  EXPECT_TRUE(IsWindowVisible(popup));
  EXPECT_EQ(kFiredText, windowText(message));
  EXPECT_NE(inTwoHours.pixels, paintedPicture(list, "e2e_list_countdown_next_minute").pixels)
      << "the list counts down";
  EXPECT_TRUE(noBoxShown(host));
  DestroyWindow(other);

  const HWND ok = FindWindowExA(popup, nullptr, "BUTTON", "OK");
  ASSERT_NE(nullptr, ok);
  SendMessageA(ok, BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_EQ(0u, host.close());
}

}  // namespace
