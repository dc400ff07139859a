#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"
#include "e2e/host_process.h"
#include "host_api.h"
#include "settings/settings_store.h"

namespace {

const char kTaskText[] = "Water the plants";

void writeMissedPopupTask(const std::string& file) {
  const char* f = file.c_str();
  WriteInt(f, "Tickwarden.taskCount:", 1);
  WriteBool(f, "Tickwarden.task[0].active:", true);
  WriteInt(f, "Tickwarden.task[0].type:", 0);
  WriteString(f, "Tickwarden.task[0].text:", kTaskText);
  WriteInt(f, "Tickwarden.task[0].minute:", 0);
  WriteInt(f, "Tickwarden.task[0].hour:", 9);
  WriteInt(f, "Tickwarden.task[0].day:", 20);
  WriteInt(f, "Tickwarden.task[0].month:", 7);
  WriteInt(f, "Tickwarden.task[0].year:", 2021);
  WriteString(f, "Tickwarden.task[0].program:", "");
  WriteString(f, "Tickwarden.task[0].params:", "");
}

HWND childButton(HWND parent, const std::string& caption) {
  for (HWND child = FindWindowExA(parent, nullptr, "BUTTON", nullptr); child;
       child = FindWindowExA(parent, child, "BUTTON", nullptr)) {
    if (windowText(child) == caption)
      return child;
  }
  return nullptr;
}

SYSTEMTIME minutesAfter(SYSTEMTIME time, int minutes) {
  time.wSecond = 0;
  time.wMilliseconds = 0;
  return addMinutes(time, minutes);
}

struct SavedTask {
  bool active;
  int type;
  std::string text;
  int minute, hour, day, month, year;
};

SavedTask readTask(const std::string& file, int index) {
  const auto key = [index](const char* field) {
    return "Tickwarden.task[" + std::to_string(index) + "]." + field + ":";
  };
  const char* f = file.c_str();
  const char* text = ReadString(f, key("text").c_str(), "");
  return {ReadBool(f, key("active").c_str(), false),
          ReadInt(f, key("type").c_str(), -1),
          text ? text : "",
          ReadInt(f, key("minute").c_str(), -1),
          ReadInt(f, key("hour").c_str(), -1),
          ReadInt(f, key("day").c_str(), -1),
          ReadInt(f, key("month").c_str(), -1),
          ReadInt(f, key("year").c_str(), -1)};
}

bool isAt(const SavedTask& task, const SYSTEMTIME& when) {
  return task.minute == when.wMinute && task.hour == when.wHour && task.day == when.wDay &&
         task.month == when.wMonth && task.year == when.wYear;
}

// Waits until the task file holds the given number of tasks.
bool taskCountBecomes(const std::string& file, int count, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  do {
    rereadSettingsFiles();
    if (ReadInt(file.c_str(), "Tickwarden.taskCount:", 0) == count)
      return true;
    Sleep(100);
  } while (GetTickCount() - start < timeoutMs);
  return false;
}

TEST(MissedEndToEnd, PastTaskIsReportedAfterStartUpAndSnoozeAddsATaskFiveMinutesAhead) {
  HostProcess host("missed");
  writeMissedPopupTask(host.taskFile());
  WriteString(host.settingsFile().c_str(), "Tickwarden.missedTasks:", "fire");
  WriteInt(host.settingsFile().c_str(), "Tickwarden.snoozeMinutes:", 5);
  WriteInt(host.settingsFile().c_str(), "Tickwarden.popupWindow.x:", 320);
  WriteInt(host.settingsFile().c_str(), "Tickwarden.popupWindow.y:", 260);
  ASSERT_TRUE(flushSettings());

  ASSERT_TRUE(host.start());
  // The first check comes at the first minute change after start-up.
  const DWORD started = GetTickCount();
  const HWND popup = host.waitForWindow("TickwardenPopupWindowClass", nullptr, 75000, true);
  ASSERT_NE(nullptr, popup) << "no popup within 75 s of start-up";
  EXPECT_LE(GetTickCount() - started, 70000u) << "the first check came late";
  const HWND message = FindWindowExA(popup, nullptr, "EDIT", nullptr);
  ASSERT_NE(nullptr, message);
  EXPECT_EQ("Missed at 09:00 on 20.07.2021: Water the plants", windowText(message));
  ASSERT_TRUE(taskCountBecomes(host.taskFile(), 1, 5000));
  EXPECT_FALSE(readTask(host.taskFile(), 0).active) << "a missed task is retired like a fired one";

  const HWND ok = childButton(popup, "OK");
  const HWND snooze = childButton(popup, "Snooze 5 min");
  ASSERT_NE(nullptr, ok);
  ASSERT_NE(nullptr, snooze);
  RECT okRect{}, snoozeRect{};
  GetWindowRect(ok, &okRect);
  GetWindowRect(snooze, &snoozeRect);
  EXPECT_EQ(okRect.top, snoozeRect.top);
  EXPECT_LT(okRect.right, snoozeRect.left) << "Snooze stands beside OK";

  SYSTEMTIME before, after;
  GetLocalTime(&before);
  SendMessageA(snooze, BM_CLICK, 0, 0);
  GetLocalTime(&after);

  ASSERT_TRUE(taskCountBecomes(host.taskFile(), 2, 5000)) << "the snooze adds one task";
  EXPECT_FALSE(IsWindowVisible(popup));
  const SavedTask first = readTask(host.taskFile(), 0);
  const SavedTask second = readTask(host.taskFile(), 1);
  const SavedTask& snoozed = first.active ? first : second;
  ASSERT_TRUE(snoozed.active) << "the snoozed reminder is active";
  EXPECT_FALSE((first.active ? second : first).active);
  EXPECT_EQ(0, snoozed.type);
  EXPECT_EQ(kTaskText, snoozed.text) << "the reminder without its Missed at prefix";
  EXPECT_TRUE(isAt(snoozed, minutesAfter(before, 5)) || isAt(snoozed, minutesAfter(after, 5)))
      << "snoozed to " << snoozed.hour << ":" << snoozed.minute << " " << snoozed.day << "."
      << snoozed.month << "." << snoozed.year << ", clicked at " << before.wHour << ":"
      << before.wMinute;

  EXPECT_EQ(0u, host.close());
}

}  // namespace
