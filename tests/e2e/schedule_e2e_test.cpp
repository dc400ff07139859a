#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"
#include "e2e/host_process.h"
#include "host_api.h"

namespace {

SYSTEMTIME addDaysAndMinutes(SYSTEMTIME time, int days, int minutes) {
  return addMinutes(time, days * 24 * 60 + minutes);
}

std::string key(const char* field) {
  return std::string("Tickwarden.task[0].") + field + ":";
}

// Waits until the task file holds one active daily task at the given minute.
bool savedActiveAt(const std::string& file, const SYSTEMTIME& when, DWORD timeoutMs) {
  const char* f = file.c_str();
  const DWORD start = GetTickCount();
  do {
    rereadSettingsFiles();
    if (ReadInt(f, "Tickwarden.taskCount:", 0) == 1 && ReadBool(f, key("active").c_str(), false) &&
        ReadInt(f, key("minute").c_str(), -1) == when.wMinute &&
        ReadInt(f, key("hour").c_str(), -1) == when.wHour &&
        ReadInt(f, key("day").c_str(), -1) == when.wDay &&
        ReadInt(f, key("month").c_str(), -1) == when.wMonth &&
        ReadInt(f, key("year").c_str(), -1) == when.wYear &&
        std::string(ReadString(f, key("repeat").c_str(), "")) == "daily")
      return true;
    Sleep(100);
  } while (GetTickCount() - start < timeoutMs);
  return false;
}

TEST(ScheduleEndToEnd, ADailyTaskAddedByCommandFiresAndComesBackTomorrow) {
  HostProcess host("schedule");
  ASSERT_TRUE(host.start());
  const HWND popup = host.waitForWindow("TickwardenPopupWindowClass", nullptr, 5000);
  ASSERT_NE(nullptr, popup);

  // The command must be handled in the minute it was sent from.
  SYSTEMTIME sent;
  GetLocalTime(&sent);
  if (sent.wSecond >= 55) {
    Sleep((61 - sent.wSecond) * 1000);
    GetLocalTime(&sent);
  }
  ASSERT_EQ(0u, host.exec("@Tickwarden.task.add +1 daily popup Stretch"));
  sent.wSecond = 0;
  sent.wMilliseconds = 0;
  const SYSTEMTIME due = addDaysAndMinutes(sent, 0, 1);
  ASSERT_TRUE(savedActiveAt(host.taskFile(), due, 5000))
      << "the task is saved at once, due at " << due.wHour << ":" << due.wMinute;
  EXPECT_FALSE(IsWindowVisible(popup));

  ASSERT_EQ(popup, host.waitForWindow("TickwardenPopupWindowClass", nullptr, 70000, true))
      << "the task was due at " << due.wHour << ":" << due.wMinute;
  const HWND message = FindWindowExA(popup, nullptr, "EDIT", nullptr);
  ASSERT_NE(nullptr, message);
  EXPECT_EQ("Stretch", windowText(message));
  EXPECT_TRUE(savedActiveAt(host.taskFile(), addDaysAndMinutes(due, 1, 0), 5000))
      << "still active, one day later";

  EXPECT_EQ(0u, host.close());
}

}  // namespace
