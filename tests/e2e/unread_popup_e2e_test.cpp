#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"
#include "e2e/host_process.h"
#include "host_api.h"
#include "settings/settings_store.h"
#include "support/screenshot.h"

namespace {

const char kFirstText[] = "Stretch your legs";
const char kSecondText[] = "Drink some water";

// A popup task (type 0) with its text, or a run-program task (type 1) with
// its program.
void writeTask(const std::string& file, int index, int type, const char* textOrProgram,
               const SYSTEMTIME& due) {
  const char* f = file.c_str();
  const auto key = [index](const char* field) {
    return "Tickwarden.task[" + std::to_string(index) + "]." + field + ":";
  };
  WriteBool(f, key("active").c_str(), true);
  WriteInt(f, key("type").c_str(), type);
  WriteString(f, key("text").c_str(), type == 0 ? textOrProgram : "Backup");
  WriteInt(f, key("minute").c_str(), due.wMinute);
  WriteInt(f, key("hour").c_str(), due.wHour);
  WriteInt(f, key("day").c_str(), due.wDay);
  WriteInt(f, key("month").c_str(), due.wMonth);
  WriteInt(f, key("year").c_str(), due.wYear);
  WriteString(f, key("program").c_str(), type == 0 ? "" : textOrProgram);
  WriteString(f, key("params").c_str(), "");
}

// A box of the host captioned "Tickwarden"; null if none came in time.
HWND waitForBox(const HostProcess& host, DWORD timeoutMs) {
  HWND found = nullptr;
  waitFor(
      [&] {
        for (HWND box : host.windows("#32770", "Tickwarden"))
          if (IsWindowVisible(box))
            found = box;
        return found != nullptr;
      },
      timeoutMs);
  return found;
}

int inactiveTasks(const std::string& file) {
  rereadSettingsFiles();
  const char* f = file.c_str();
  int inactive = 0;
  const int count = ReadInt(f, "Tickwarden.taskCount:", 0);
  for (int i = 0; i < count; ++i) {
    const std::string key = "Tickwarden.task[" + std::to_string(i) + "].active:";
    if (!ReadBool(f, key.c_str(), true))
      ++inactive;
  }
  return inactive;
}

bool standsAt(HWND window, int x, int y) {
  RECT r{};
  GetWindowRect(window, &r);
  return r.left == x && r.top == y;
}

Image pictureOf(HWND window, const char* name) {
  Sleep(500);  // let the host paint
  RECT frame{};
  GetWindowRect(window, &frame);
  const Image shot = captureScreen(frame);
  saveArtifact(shot, name);
  return shot;
}

// The lowest row of the message box that holds text.
int lowestTextRow(const Image& shot) {
  for (int y = 79; y >= 20; --y)
    for (int x = 10; x < 230; ++x)
      if (shot.colorAt(x, y) == kSolidNormalText)
        return y;
  return -1;
}

// Two popups a minute apart, with reconfigures while the first one shows;
// at the first check two run tasks whose programs do not exist (one run late
// under "fire", one on time) are told of in one box each.
TEST(UnreadPopupEndToEnd,
     TwoPopupsAMinuteApartAReconfigureWhileOneShowsAndProgramsThatDidNotStart) {
  HostProcess host("unread_popup");
  host.writeStyle(kSolidStyle);
  const SYSTEMTIME first = nextMinuteWithRoomToStart();
  const SYSTEMTIME second = addMinutes(first, 1);
  const char* const late = "C:\\nowhere\\late.exe";
  const char* const onTime = "C:\\nowhere\\on time.exe";
  const std::string tasks = host.taskFile();
  WriteInt(tasks.c_str(), "Tickwarden.taskCount:", 4);
  writeTask(tasks, 0, 0, kFirstText, first);
  writeTask(tasks, 1, 0, kSecondText, second);
  writeTask(tasks, 2, 1, late, addMinutes(first, -120));
  writeTask(tasks, 3, 1, onTime, first);
  const std::string settings = host.settingsFile();
  WriteString(settings.c_str(), "Tickwarden.missedTasks:", "fire");
  WriteInt(settings.c_str(), "Tickwarden.popupWindow.x:", 320);
  WriteInt(settings.c_str(), "Tickwarden.popupWindow.y:", 260);
  ASSERT_TRUE(flushSettings());

  ASSERT_TRUE(host.start());
  const HWND popup = host.waitForWindow("TickwardenPopupWindowClass", nullptr, 5000);
  ASSERT_NE(nullptr, popup);
  ASSERT_EQ(popup, host.waitForWindow("TickwardenPopupWindowClass", nullptr, 75000, true))
      << "the first task was due at " << first.wHour << ":" << first.wMinute;
  const HWND message = FindWindowExA(popup, nullptr, "EDIT", nullptr);
  ASSERT_NE(nullptr, message);
  EXPECT_EQ(kFirstText, windowText(message));

  for (const char* program : {late, onTime}) {
    SCOPED_TRACE(program);
    const HWND box = waitForBox(host, 5000);
    ASSERT_NE(nullptr, box);
    const std::string text = windowText(GetDlgItem(box, 0xFFFF));
    EXPECT_EQ(0u, text.find("The task's program did not start: ")) << text;
    EXPECT_NE(std::string::npos, text.find(std::string("\n") + program)) << text;
    EXPECT_EQ(host.hostWindow(), GetWindow(box, GW_OWNER));
    SendMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(waitFor([box] { return !IsWindow(box); }, 5000));
  }
  EXPECT_EQ(nullptr, waitForBox(host, 1000)) << "one box for each";
  EXPECT_TRUE(waitFor([&] { return inactiveTasks(tasks) == 3; }, 5000));
  EXPECT_TRUE(IsWindowVisible(popup));
  const Image oneLine = pictureOf(popup, "e2e_unread_popup_one_line");
  const int firstLineEnd = lowestTextRow(oneLine);
  ASSERT_GT(firstLineEnd, 20) << "the first line is drawn";

  // Both reconfigures move the popup to its stored place and leave it shown.
  struct Reconfigure {
    const char* command;
    int x, y;
  };
  for (const Reconfigure& r :
       {Reconfigure{"@Host.Reconfigure", 360, 280}, {"@Tickwarden.settings.read", 420, 320}}) {
    SCOPED_TRACE(r.command);
    WriteInt(settings.c_str(), "Tickwarden.popupWindow.x:", r.x);
    WriteInt(settings.c_str(), "Tickwarden.popupWindow.y:", r.y);
    ASSERT_TRUE(flushSettings());
    ASSERT_EQ(0u, host.exec(r.command));
    EXPECT_TRUE(waitFor([&] { return standsAt(popup, r.x, r.y); }, 5000));
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_EQ(kFirstText, windowText(message));
  }
  EXPECT_EQ(oneLine.pixels, pictureOf(popup, "e2e_unread_popup_reconfigured").pixels)
      << "drawn as before in the same style";

  const std::string both = std::string(kFirstText) + "\r\n" + kSecondText;
  EXPECT_TRUE(waitFor([&] { return windowText(message) == both; }, 70000))
      << "the second task was due at " << second.wHour << ":" << second.wMinute;
  EXPECT_TRUE(IsWindowVisible(popup));
  EXPECT_TRUE(waitFor([&] { return inactiveTasks(tasks) == 4; }, 5000));
  const Image twoLines = pictureOf(popup, "e2e_unread_popup_two_lines");
  EXPECT_EQ(kSolidSelectedFill, twoLines.colorAt(3, 3)) << "title band";
  EXPECT_GT(lowestTextRow(twoLines), firstLineEnd + 5) << "the second line below the first";
  const RECT firstLine = {10, 20, 230, firstLineEnd + 1};
  EXPECT_EQ(oneLine.countIn(firstLine, kSolidNormalText),
            twoLines.countIn(firstLine, kSolidNormalText))
      << "the first line as it was";

  const HWND ok = FindWindowExA(popup, nullptr, "BUTTON", "OK");
  ASSERT_NE(nullptr, ok);
  SendMessageA(ok, BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindowVisible(popup));

  EXPECT_EQ(0u, host.close());
}

}  // namespace
