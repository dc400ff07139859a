#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The saved task with the text; one with type -1 when none is saved.
SavedTask savedTaskWithText(const std::string& file, const char* text) {
  for (int i = 0; i < savedTaskCount(file); ++i) {
    const SavedTask task = savedTask(file, i);
    if (task.text == text)
      return task;
  }
  return SavedTask{};
}

// The popup sounds and stays until answered, coming to the front again at
// the next minute; the list counts down to the task still to come.
TEST(NoticeEndToEnd, APopupThatSoundsAndRepeatsWithACountdownInTheList) {
  HostProcess host("popup_notice");
  host.writeStyle(kSolidStyle);
  const std::string settingsFile = host.settingsFile();
  const char* settings = settingsFile.c_str();
  WriteString(settings, "Tickwarden.popupSound:", "asterisk");
  WriteInt(settings, "Tickwarden.popupRepeatMinutes:", 1);
  WriteString(settings, "Tickwarden.format:", "$c  $t");
  WriteInt(settings, "Tickwarden.popupWindow.x:", kPopupX);
  WriteInt(settings, "Tickwarden.popupWindow.y:", kPopupY);
  ASSERT_TRUE(flushSettings());

  ASSERT_TRUE(host.start());
  const HWND list = host.waitForWindow("TickwardenClass", nullptr, kHostAnswerMs);
  ASSERT_NE(nullptr, list);
  const HWND popup = host.waitForWindow("TickwardenPopupWindowClass", nullptr, kHostAnswerMs);
  ASSERT_NE(nullptr, popup);
  EXPECT_EQ(messageBoxTitles(host), std::vector<std::string>{})
      << "the sound's setting needs no box";
  SYSTEMTIME due{}, later{};
  ASSERT_TRUE(addTask(host, std::string("+1 popup ") + kFiredText, kFiredText, 1, due));
  ASSERT_TRUE(addTask(host, std::string("+2h popup ") + kLaterText, kLaterText, 2, later));

  ASSERT_EQ(popup, host.waitForWindow("TickwardenPopupWindowClass", nullptr,
                                      millisecondsUntil(due) + kHostAnswerMs, true))
      << "the task was due at " << describeMinute(due);
  const HWND message = FindWindowExA(popup, nullptr, "EDIT", nullptr);
  ASSERT_NE(nullptr, message);
  EXPECT_EQ(kFiredText, windowText(message));
  const std::string tasks = host.taskFile();
  EXPECT_TRUE(
      waitForTaskFile([&] { return !savedTaskWithText(tasks, kFiredText).active; }, kHostAnswerMs))
      << "the fired task is saved inactive";
  EXPECT_EQ(2, savedTaskCount(tasks));
  EXPECT_TRUE(savedTaskWithText(tasks, kLaterText).active);
  const Image before = paintedPicture(list, "list_countdown");
  EXPECT_GT(before.count(kSolidNormalText), 20) << "the rows' text";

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
  const SYSTEMTIME next = addMinutes(due, 1);
  EXPECT_TRUE(pumpUntil([&] { return standsInFrontOf(popup, other); },
                        millisecondsUntil(next) + kHostAnswerMs))
      << "the popup came to the front again after " << describeMinute(next);
  EXPECT_TRUE(IsWindowVisible(popup));
  EXPECT_EQ(kFiredText, windowText(message));
  EXPECT_NE(before.pixels, paintedPicture(list, "list_countdown_next_minute").pixels)
      << "the list counts down";
  EXPECT_EQ(messageBoxTitles(host), std::vector<std::string>{});
  DestroyWindow(other);

  const HWND ok = FindWindowExA(popup, nullptr, "BUTTON", "OK");
  ASSERT_NE(nullptr, ok);
  SendMessageA(ok, BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_EQ(0u, host.close());
}

}  // namespace
