/*
 * Runs one popup task through a real host, from the command that adds it to the painted window.
 * The popup window exists hidden from start-up, and the same window must become visible once the
 * task is due. Its text, saved state, position, size and colours are then checked, the colours
 * against the solid style written before the start.
 */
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

TEST(PopupEndToEnd, DueTaskShowsItsTextAndIsSavedInactive) {
  HostProcess host("popup");
  host.writeStyle(kSolidStyle);
  WriteInt(host.settingsFile().c_str(), "Tickwarden.popupWindow.x:", kPopupX);
  WriteInt(host.settingsFile().c_str(), "Tickwarden.popupWindow.y:", kPopupY);
  // The host is a process of its own, so the settings have to be on disk before it starts.
  ASSERT_TRUE(flushSettings());

  ASSERT_TRUE(host.start());
  const HWND popup = host.waitForWindow("TickwardenPopupWindowClass", nullptr, kHostAnswerMs);
  ASSERT_NE(nullptr, popup) << "the popup window is made at start-up";
  EXPECT_FALSE(IsWindowVisible(popup)) << "hidden while no task has fired";
  // The host picks the minute after the one it handles the command in.
  SYSTEMTIME due{};
  ASSERT_TRUE(addTask(host, std::string("+1 popup ") + kTaskText, kTaskText, 1, due));

  // The last argument makes the wait hold out for a visible window; the call above, without it,
  // already finds the hidden popup.
  ASSERT_EQ(popup, host.waitForWindow("TickwardenPopupWindowClass", nullptr,
                                      millisecondsUntil(due) + kHostAnswerMs, true))
      << "the task was due at " << describeMinute(due);
  const HWND message = FindWindowExA(popup, nullptr, "EDIT", nullptr);
  ASSERT_NE(nullptr, message);
  EXPECT_EQ(kTaskText, windowText(message));
  const std::string file = host.taskFile();
  EXPECT_TRUE(waitForTaskFile(
      [&] { return savedTaskCount(file) == 1 && !savedTask(file, 0).active; }, kHostAnswerMs))
      << "saved inactive";

  RECT frame{};
  GetWindowRect(popup, &frame);
  EXPECT_EQ(kPopupX, frame.left);
  EXPECT_EQ(kPopupY, frame.top);
  const Image shot = capturePainted(popup);
  savePicture(shot, "popup_window");
  // The size comes first, because the points and rectangles below are fixed positions inside a 240
  // by 105 picture.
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
