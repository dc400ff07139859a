// A popup that nobody answered on the real host: later texts go below it, a
// reconfigure moves it and leaves it shown, and run-program tasks whose
// programs do not start are told of in a box each.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e/e2e_support.h"
#include "e2e/host_process.h"
#include "host_api.h"
#include "settings/settings_store.h"
#include "support/file_bytes.h"
#include "support/screenshot.h"

namespace {

const char kFirstText[] = "Stretch your legs";
const char kSecondText[] = "Drink some water";
const char kPopupWindowClass[] = "TickwardenPopupWindowClass";

// The host with the solid style and its popup at 320, 260, started.
void startHost(HostProcess& host) {
  // A failed ASSERT in here only leaves this function. The tests therefore call it inside
  // ASSERT_NO_FATAL_FAILURE, which ends the test as well.
  host.writeStyle(kSolidStyle);
  WriteInt(host.settingsFile().c_str(), "Tickwarden.popupWindow.x:", 320);
  WriteInt(host.settingsFile().c_str(), "Tickwarden.popupWindow.y:", 260);
  // Also writes out what a test set before calling, such as the missed-task setting, in time for
  // the host to read it at its start.
  ASSERT_TRUE(flushSettings());
  ASSERT_TRUE(host.start());
  ASSERT_NE(nullptr, host.waitForWindow(kPopupWindowClass, nullptr, kHostAnswerMs));
}

// A box of the host captioned "Tickwarden"; null if none came in time.
HWND waitForBox(const HostProcess& host, DWORD timeoutMs) {
  HWND found = nullptr;
  // A box may exist before it is shown, so hidden ones are passed over until the time runs out.
  pollUntil(
      [&] {
        for (HWND box : host.windows("#32770", "Tickwarden"))
          if (IsWindowVisible(box))
            found = box;
        return found != nullptr;
      },
      timeoutMs, kPollMs);
  return found;
}

// The file is read anew on each call, so a wait can call this repeatedly and see what the host has
// saved since.
int inactiveTasks(const std::string& file) {
  int inactive = 0;
  for (int i = 0; i < savedTaskCount(file); ++i)
    inactive += !savedTask(file, i).active;
  return inactive;
}

// "08:45".
std::string clockOf(const SYSTEMTIME& minute) {
  // Two WORDs of five digits, the colon and the end mark would take 12 bytes, so 16 hold any
  // value.
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u", minute.wHour, minute.wMinute);
  return text;
}

bool standsAt(HWND window, int x, int y) {
  RECT r{};
  GetWindowRect(window, &r);
  return r.left == x && r.top == y;
}

// The lowest row of the message box that holds text.
int lowestTextRow(const Image& shot) {
  // Searches upwards through rows 79 to 20 and columns 10 to 229, the inside of the message box,
  // so the first hit is the lowest row.
  for (int y = 79; y >= 20; --y)
    for (int x = 10; x < 230; ++x)
      if (shot.colorAt(x, y) == kSolidNormalText)
        return y;
  // No text drawn gives -1, which also fails a test that asks for a row above 20.
  return -1;
}

// The popup once it shows, with its message box.
struct ShownPopup {
  HWND window = nullptr;
  HWND message = nullptr;
};

// The time limit reaches from now to the due minute plus the answer time. If no popup shows, both
// handles stay null, so a test can assert on either.
ShownPopup waitForPopup(const HostProcess& host, const SYSTEMTIME& due) {
  ShownPopup shown;
  shown.window =
      host.waitForWindow(kPopupWindowClass, nullptr, millisecondsUntil(due) + kHostAnswerMs, true);
  if (shown.window)
    shown.message = FindWindowExA(shown.window, nullptr, "EDIT", nullptr);
  return shown;
}

TEST(UnreadPopupEndToEnd, APopupDueAMinuteLaterGoesBelowTheOneShown) {
  HostProcess host("unread_popup_two_lines");
  ASSERT_NO_FATAL_FAILURE(startHost(host));
  SYSTEMTIME first{}, second{};
  ASSERT_TRUE(addTask(host, std::string("+1 popup ") + kFirstText, kFirstText, 1, first));
  ASSERT_TRUE(addTask(host, std::string("+2 popup ") + kSecondText, kSecondText, 2, second));
  // The host picks each minute from its own clock, so the test makes sure the two differ;
  // otherwise there would be no later popup to check.
  ASSERT_GE(minutesFrom(first, second), 1)
      << describeMinute(second) << " is not after " << describeMinute(first);

  const ShownPopup popup = waitForPopup(host, first);
  ASSERT_NE(nullptr, popup.window) << "the first task was due at " << describeMinute(first);
  ASSERT_NE(nullptr, popup.message);
  EXPECT_EQ(kFirstText, windowText(popup.message));
  const Image oneLine = paintedPicture(popup.window, "unread_popup_one_line");
  const int firstLineEnd = lowestTextRow(oneLine);
  ASSERT_GT(firstLineEnd, 20) << "the first line is drawn";

  // Two lines: each begins with the minute it fell due.
  const std::string both =
      clockOf(first) + "  " + kFirstText + "\r\n" + clockOf(second) + "  " + kSecondText;
  // With due minutes 08:45 and 08:46 the box must read "08:45  Stretch your legs", then "08:46
  // Drink some water" on the next line. While only one text was shown, it stood without a minute.
  EXPECT_TRUE(pollUntil([&] { return windowText(popup.message) == both; },
                        millisecondsUntil(second) + kHostAnswerMs, kPollMs))
      << "the second task was due at " << describeMinute(second);
  EXPECT_TRUE(IsWindowVisible(popup.window));
  const std::string file = host.taskFile();
  EXPECT_TRUE(waitForTaskFile([&] { return inactiveTasks(file) == 2; }, kHostAnswerMs));
  const Image twoLines = paintedPicture(popup.window, "unread_popup_two_lines");
  EXPECT_EQ(kSolidSelectedFill, twoLines.colorAt(3, 3)) << "title band";
  EXPECT_GT(lowestTextRow(twoLines), firstLineEnd + 5) << "the second line below the first";
  // The bottom edge of a RECT is not part of it, so 1 is added to take in the lowest row of the
  // first line.
  const RECT firstLine = {10, 20, 230, firstLineEnd + 1};
  // The same rows must hold more text pixels than before, as the minute now stands in front of the
  // unchanged text.
  EXPECT_LT(oneLine.countIn(firstLine, kSolidNormalText),
            twoLines.countIn(firstLine, kSolidNormalText))
      << "the first line with its minute before it";

  const HWND ok = FindWindowExA(popup.window, nullptr, "BUTTON", "OK");
  ASSERT_NE(nullptr, ok);
  SendMessageA(ok, BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindowVisible(popup.window));

  EXPECT_EQ(0u, host.close());
}

TEST(UnreadPopupEndToEnd, BothReconfiguresMoveTheShownPopupAndLeaveItAsItWas) {
  HostProcess host("unread_popup_reconfigured");
  ASSERT_NO_FATAL_FAILURE(startHost(host));
  SYSTEMTIME due{};
  ASSERT_TRUE(addTask(host, std::string("+1 popup ") + kFirstText, kFirstText, 1, due));
  const ShownPopup popup = waitForPopup(host, due);
  ASSERT_NE(nullptr, popup.window) << "the task was due at " << describeMinute(due);
  ASSERT_NE(nullptr, popup.message);
  const Image before = paintedPicture(popup.window, "unread_popup_before_reconfigure");

  struct Reconfigure {
    const char* command;
    int x, y;
  };
  const std::string settings = host.settingsFile();
  // Each command gets a position of its own. With a shared one, the second check would pass on the
  // move made by the first.
  for (const Reconfigure& r :
       {Reconfigure{"@Host.Reconfigure", 360, 280}, {"@Tickwarden.settings.read", 420, 320}}) {
    SCOPED_TRACE(r.command);
    WriteInt(settings.c_str(), "Tickwarden.popupWindow.x:", r.x);
    WriteInt(settings.c_str(), "Tickwarden.popupWindow.y:", r.y);
    ASSERT_TRUE(flushSettings());
    ASSERT_EQ(0u, host.exec(r.command));
    EXPECT_TRUE(
        pollUntil([&] { return standsAt(popup.window, r.x, r.y); }, kHostAnswerMs, kPollMs));
    EXPECT_TRUE(IsWindowVisible(popup.window));
    EXPECT_EQ(kFirstText, windowText(popup.message));
  }
  // The picture is of the window itself, so its new place on the screen does not matter, only what
  // is drawn in it.
  EXPECT_EQ(before.pixels, paintedPicture(popup.window, "unread_popup_reconfigured").pixels)
      << "drawn as before in the same style";

  EXPECT_EQ(0u, host.close());
}

// Under "fire", a task whose program does not exist and whose minute passed
// before start-up runs late at the first check; another runs on time.
TEST(UnreadPopupEndToEnd, ProgramsThatDidNotStartAreToldOfInOneBoxEach) {
  HostProcess host("unread_popup_programs");
  const char* const late = "C:\\nowhere\\late.exe";
  const char* const onTime = "C:\\nowhere\\on time.exe";
  // The space in this path is why the command below puts the program in quotes.
  SavedTask lateTask;
  lateTask.active = true;
  lateTask.type = 1;
  lateTask.text = "Backup";
  lateTask.program = late;
  lateTask.when = {2021, 7, 0, 20, 9, 0, 0, 0};
  // The task has to be in the file before the host starts, since it stands for one whose minute
  // passed while no host ran.
  WriteInt(host.taskFile().c_str(), "Tickwarden.taskCount:", 1);
  storeTask(host.taskFile(), 0, lateTask);
  WriteString(host.settingsFile().c_str(), "Tickwarden.missedTasks:", "fire");
  ASSERT_NO_FATAL_FAILURE(startHost(host));
  SYSTEMTIME due{};
  // The late task is already saved, so this one brings the count to 2.
  ASSERT_TRUE(addTask(host, std::string("+1 run \"") + onTime + "\"", onTime, 2, due));

  // The late one at the first check, the other at its minute: the same
  // check, or a later one.
  for (const char* program : {late, onTime}) {
    SCOPED_TRACE(program);
    // The boxes are expected in this order: the late program first, then the one on time.
    const HWND box = waitForBox(host, millisecondsUntil(due) + kHostAnswerMs);
    ASSERT_NE(nullptr, box) << "the task was due at " << describeMinute(due);
    // In a system message box the text is the child with the id 0xFFFF.
    const std::string text = windowText(GetDlgItem(box, 0xFFFF));
    EXPECT_EQ(0u, text.find("The task's program did not start: ")) << text;
    EXPECT_NE(std::string::npos, text.find(std::string("\n") + program)) << text;
    EXPECT_EQ(host.hostWindow(), GetWindow(box, GW_OWNER));
    // Answers the box as its OK button would. It must be gone before the next round, or waitForBox
    // would find the same box again.
    SendMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pollUntil([box] { return !IsWindow(box); }, kHostAnswerMs, kPollMs));
  }
  // This waits the full second for a third box, so a pass always takes that long.
  EXPECT_EQ(nullptr, waitForBox(host, 1000)) << "one box for each";
  const std::string file = host.taskFile();
  EXPECT_TRUE(waitForTaskFile([&] { return inactiveTasks(file) == 2; }, kHostAnswerMs))
      << "both retired as tasks that ran";

  EXPECT_EQ(0u, host.close());
}

// The real host writes the line to Tickwarden.unread as it is shown: a host
// killed then (as a crash ends it) and a host that quits both show it again at
// their next start; after OK the next start shows nothing.
TEST(UnreadPopupEndToEnd, ALineShownComesBackAfterACrashAndAfterAQuit) {
  HostProcess host("unread_popup_restarted");
  ASSERT_NO_FATAL_FAILURE(startHost(host));
  SYSTEMTIME due{};
  ASSERT_TRUE(addTask(host, std::string("+1 popup ") + kFirstText, kFirstText, 1, due));
  // The message handle is null also when no popup came, so the one assertion below covers both.
  ShownPopup popup = waitForPopup(host, due);
  ASSERT_NE(nullptr, popup.message) << "the task was due at " << describeMinute(due);
  EXPECT_EQ(kFirstText, windowText(popup.message));
  const std::string unread = host.pluginFolder() + "Tickwarden.unread";
  // The kill must not come before the line is on disk, or there would be nothing for the next
  // start to show.
  ASSERT_TRUE(
      pollUntil([&] { return fileBytesOrMissing(unread).find(kFirstText) != std::string::npos; },
                kHostAnswerMs, kPollMs))
      << "the line is on disk while the host runs";

  // Only two rights are asked for: one to end the process and one to wait for its end.
  const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, host.processId());
  ASSERT_NE(nullptr, process);
  ASSERT_TRUE(TerminateProcess(process, 9));
  // TerminateProcess only begins the ending. The wait keeps the old process from overlapping with
  // the next start.
  WaitForSingleObject(process, 5000);
  CloseHandle(process);
  // The exit code is not compared with 0 here, because the process was ended with code 9.
  host.close();

  // The first round starts after the kill. The close at its end is the quit that the second round
  // starts after, so neither round answers the popup.
  for (const char* after : {"a crash", "a quit"}) {
    SCOPED_TRACE(after);
    ASSERT_TRUE(host.start());
    const HWND window = host.waitForWindow(kPopupWindowClass, nullptr, kHostAnswerMs, true);
    ASSERT_NE(nullptr, window) << "the popup comes back at the start";
    const HWND message = FindWindowExA(window, nullptr, "EDIT", nullptr);
    EXPECT_EQ(kFirstText, windowText(message));
    EXPECT_EQ(0u, host.close());
  }

  ASSERT_TRUE(host.start());
  HWND window = host.waitForWindow(kPopupWindowClass, nullptr, kHostAnswerMs, true);
  ASSERT_NE(nullptr, window);
  const HWND ok = FindWindowExA(window, nullptr, "BUTTON", "OK");
  ASSERT_NE(nullptr, ok);
  SendMessageA(ok, BM_CLICK, 0, 0);
  // OK was clicked just before this quit, so the next start has no unanswered line left to show.
  EXPECT_EQ(0u, host.close());
  ASSERT_TRUE(host.start());
  // Without the visible flag this finds the popup window even when hidden. That it exists must be
  // certain first, as a null handle would also count as not visible below.
  ASSERT_NE(nullptr, host.waitForWindow(kPopupWindowClass, nullptr, kHostAnswerMs));
  window = host.waitForWindow(kPopupWindowClass, nullptr, 0);
  EXPECT_FALSE(IsWindowVisible(window)) << "answered lines stay answered";
  EXPECT_EQ(0u, host.close());
}

}  // namespace
