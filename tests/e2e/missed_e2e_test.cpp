/*
 * Starts a real host on a task file that already holds a popup task from 2021, with missed tasks
 * set to fire. The popup must then show the late text with its prefix, and the task must be saved
 * inactive. A click on the snooze button must hide the popup and add a second task five minutes
 * ahead. Everything is checked from outside, through the host's windows and its task file.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"
#include "e2e/host_process.h"
#include "host_api.h"
#include "settings/settings_store.h"

namespace {

const char kTaskText[] = "Water the plants";

HWND childButton(HWND parent, const std::string& caption) {
  // Each search starts behind the child found last and ends when there is none left, so a caption
  // that no button has gives null.
  for (HWND child = FindWindowExA(parent, nullptr, "BUTTON", nullptr); child;
       child = FindWindowExA(parent, child, "BUTTON", nullptr)) {
    if (windowText(child) == caption)
      return child;
  }
  return nullptr;
}

TEST(MissedEndToEnd, PastTaskIsReportedAfterStartUpAndSnoozeAddsATaskFiveMinutesAhead) {
  HostProcess host("missed");
  SavedTask missed;
  missed.active = true;
  missed.type = 0;
  missed.text = kTaskText;
  // SYSTEMTIME puts the day of the week before the day: this is 20 July 2021, 09:00, with the
  // weekday left at 0.
  missed.when = {2021, 7, 0, 20, 9, 0, 0, 0};
  WriteInt(host.taskFile().c_str(), "Tickwarden.taskCount:", 1);
  storeTask(host.taskFile(), 0, missed);
  WriteString(host.settingsFile().c_str(), "Tickwarden.missedTasks:", "fire");
  WriteInt(host.settingsFile().c_str(), "Tickwarden.snoozeMinutes:", 5);
  WriteInt(host.settingsFile().c_str(), "Tickwarden.popupWindow.x:", 320);
  WriteInt(host.settingsFile().c_str(), "Tickwarden.popupWindow.y:", 260);
  ASSERT_TRUE(flushSettings());

  ASSERT_TRUE(host.start());
  // The popup window is made at start-up, and the first check comes at the
  // first minute change after it.
  ASSERT_NE(nullptr, host.waitForWindow("TickwardenPopupWindowClass", nullptr, kHostAnswerMs));
  SYSTEMTIME started;
  GetLocalTime(&started);
  // Started at 10:15:40, the first check is at 10:16:00, so the wait below lasts 20 seconds plus
  // the answer time.
  const SYSTEMTIME firstCheck = addMinutes(startOfMinute(started), 1);
  const HWND popup = host.waitForWindow("TickwardenPopupWindowClass", nullptr,
                                        millisecondsUntil(firstCheck) + kHostAnswerMs, true);
  ASSERT_NE(nullptr, popup) << "no popup by the first check at " << describeMinute(firstCheck);
  const HWND message = FindWindowExA(popup, nullptr, "EDIT", nullptr);
  ASSERT_NE(nullptr, message);
  EXPECT_EQ("Missed at 09:00 on 20.07.2021: Water the plants", windowText(message));
  const std::string file = host.taskFile();
  EXPECT_TRUE(waitForTaskFile(
      [&] { return savedTaskCount(file) == 1 && !savedTask(file, 0).active; }, kHostAnswerMs))
      << "a missed task is retired like a fired one";

  const HWND ok = childButton(popup, "OK");
  const HWND snooze = childButton(popup, "Snooze 5 min");
  ASSERT_NE(nullptr, ok);
  ASSERT_NE(nullptr, snooze);
  RECT okRect{}, snoozeRect{};
  GetWindowRect(ok, &okRect);
  GetWindowRect(snooze, &snoozeRect);
  EXPECT_EQ(okRect.top, snoozeRect.top);
  EXPECT_LT(okRect.right, snoozeRect.left) << "Snooze stands beside OK";

  // The minute may change during the click, so the clock is read on both sides of it: 10:15:59
  // before and 10:16:00 after allow 10:20 or 10:21.
  SYSTEMTIME before, after;
  GetLocalTime(&before);
  SendMessageA(snooze, BM_CLICK, 0, 0);
  GetLocalTime(&after);

  ASSERT_TRUE(waitForTaskFile([&] { return savedTaskCount(file) == 2; }, kHostAnswerMs))
      << "the snooze adds one task";
  EXPECT_FALSE(IsWindowVisible(popup));
  const SavedTask first = savedTask(file, 0);
  const SavedTask second = savedTask(file, 1);
  // The order of the two tasks in the file is left open. If neither is active the second is taken,
  // and the assertion below fails.
  const SavedTask& snoozed = first.active ? first : second;
  ASSERT_TRUE(snoozed.active) << "the snoozed reminder is active";
  EXPECT_FALSE((first.active ? second : first).active);
  EXPECT_EQ(0, snoozed.type);
  EXPECT_EQ(kTaskText, snoozed.text) << "the reminder without its Missed at prefix";
  EXPECT_TRUE(isAt(snoozed, addMinutes(startOfMinute(before), 5)) ||
              isAt(snoozed, addMinutes(startOfMinute(after), 5)))
      << "snoozed to " << describeMinute(snoozed.when) << ", clicked at " << describeMinute(before);

  EXPECT_EQ(0u, host.close());
}

}  // namespace
