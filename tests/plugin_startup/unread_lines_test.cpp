// The popup's unanswered lines outlive the plug-in: stored in the unread file
// as they are shown, shown again at the next start before the first check,
// and gone once OK or a snooze answered them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host_window.h"
#include "book/task_book.h"
#include "commands/command_dispatcher.h"
#include "host/lifecycle.h"
#include "host/wiring.h"
#include "plugin_environment.h"
#include "plugin_startup/startup_fixture.h"
#include "settings/settings_store.h"
#include "support/file_bytes.h"
#include "support/window_text.h"
#include "windows/list_window.h"
#include "windows/popup_window.h"
#include "windows/task_window.h"

namespace {

constexpr int64_t kSecond = 1000;
constexpr int64_t kMinute = 60 * kSecond;

const char kTwoLines[] = "08:45  Water the plants\r\n08:46  Call Anna";

class UnreadLinesTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    createHostWindow(GetModuleHandleA(nullptr));
    unreadFile_ = folder_ + "Tickwarden.unread";
  }
  void TearDown() override {
    if (started_)
      stopPlugin();
    destroyHostWindow();
    StartupTest::TearDown();
  }

  // As the host starts it, after the message before: it reads what is on disk.
  void start() {
    ASSERT_TRUE(endOfMessageSettings());
    ASSERT_EQ(0, startPlugin(pluginModule()));
    started_ = true;
  }
  // endPlugin, and the module's states as a new load finds them.
  void quit() {
    stopPlugin();
    started_ = false;
    ASSERT_TRUE(endOfMessageSettings());
    resetModules();
  }
  // The plug-in ends without endPlugin: its windows and timers go with the
  // process, and a new load finds every state at its start.
  void crash() {
    destroyPopupWindow();
    destroyTaskWindow();
    destroyListWindow();
    fakeWorld().timers.clear();
    started_ = false;
    resetModules();
  }
  // The files of the last case gone, as a new case wants them.
  void removeFiles() {
    ASSERT_TRUE(endOfMessageSettings());
    DeleteFileA(environment().taskFilePath.c_str());
    DeleteFileA(unreadFile_.c_str());
  }

  // Started at 08:44:30 with two popup tasks; the checks of 08:45 and 08:46
  // show them, one below the other. What the host writes after each message
  // is on disk.
  void startAndShowTwoLines() {
    setSetting("Tickwarden.snoozeMinutes:", 5);
    setSetting("Tickwarden.popupSound:", "asterisk");
    setWallClock(wallMilliseconds(2031, 7, 20, 8, 44, 30));
    start();
    TaskBook& book = taskBook();
    book.add(Task(true, PopupWindow, CivilMinute{2031, 7, 20, 8, 45}, "Water the plants", "", ""));
    book.add(Task(true, PopupWindow, CivilMinute{2031, 7, 20, 8, 46}, "Call Anna", "", ""));
    book.commit();
    runTimersFor(31 * kSecond);
    ASSERT_EQ("Water the plants", popupText());
    runTimersFor(kMinute);
    ASSERT_EQ(kTwoLines, popupText());
    ASSERT_TRUE(endOfMessageSettings());
  }

  static std::string popupText() { return windowText(popupWindowState().messageEdit); }
  static bool popupVisible() { return IsWindowVisible(popupWindowState().window) != FALSE; }

  std::string unreadFile_;
  bool started_ = false;
};

TEST_F(UnreadLinesTest, LinesShownComeBackWithTheirMinutesAtTheNextStartBeforeTheFirstCheck) {
  for (const bool crashed : {false, true}) {
    SCOPED_TRACE(crashed ? "a crash" : "a quit");
    startAndShowTwoLines();
    // Written as they were shown, not at the stop.
    const std::string stored = fileBytesOrMissing(unreadFile_);
    EXPECT_NE(std::string::npos, stored.find("Call Anna")) << stored;
    EXPECT_NE(std::string::npos, stored.find("2031-07-20 08:45")) << stored;
    if (crashed)
      crash();
    else
      quit();
    EXPECT_EQ(stored, fileBytesOrMissing(unreadFile_)) << "the stop changes nothing";

    // An hour later, in the middle of a minute: no check has run yet.
    setWallClock(wallMilliseconds(2031, 7, 20, 9, 50, 10));
    start();
    EXPECT_TRUE(popupVisible());
    EXPECT_EQ(kTwoLines, popupText());
    EXPECT_EQ("Water the plants / Call Anna", popupReminder());
    EXPECT_EQ(0u, taskBook().saves()) << "no task is touched";
    EXPECT_TRUE(messageBoxCalls().empty());
    // The first check sounds once for them, as for lines it shows itself.
    fakeWorld().sounds.clear();
    runTimersFor(kMinute);
    EXPECT_EQ(std::vector<std::string>{"beep 64"}, fakeWorld().sounds);
    EXPECT_EQ(kTwoLines, popupText());

    // OK answers them: the start after it shows nothing.
    SendMessageA(popupWindowState().okButton, BM_CLICK, 0, 0);
    ASSERT_TRUE(endOfMessageSettings());
    quit();
    start();
    EXPECT_FALSE(popupVisible());
    EXPECT_EQ(0u, popupAdditions());
    quit();
    removeFiles();
  }
}

TEST_F(UnreadLinesTest, OkAndSnoozeLeaveNothingForTheNextStartAndOneLineShowsNoMinute) {
  const struct {
    const char* name;
    void (*answer)();
  } answers[] = {
      {"OK", [] { SendMessageA(popupWindowState().okButton, BM_CLICK, 0, 0); }},
      {"Snooze", [] { SendMessageA(popupWindowState().snoozeButton, BM_CLICK, 0, 0); }},
      {"the command", [] { dispatchCommand(nullptr, "@Tickwarden.popup.snooze"); }},
  };
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.name);
    startAndShowTwoLines();
    answer.answer();
    EXPECT_FALSE(popupVisible());
    ASSERT_TRUE(endOfMessageSettings());
    quit();
    start();
    EXPECT_FALSE(popupVisible());
    EXPECT_EQ(0u, popupAdditions());
    // A single line after a start shows as it always did.
    hidePopupWindow();
    showPopupMessage("Tea is ready");
    EXPECT_EQ("Tea is ready", popupText());
    quit();
    removeFiles();
  }
}

// One stored line's keys.
std::string storedLine(int index, const char* due, const char* shown, const char* reminder) {
  const std::string key = "Tickwarden.unread[" + std::to_string(index) + "].";
  std::string keys;
  if (due)
    keys += key + "due: " + due + "\r\n";
  if (shown)
    keys += key + "shown: " + shown + "\r\n";
  if (reminder)
    keys += key + "reminder: " + reminder + "\r\n";
  return keys;
}

// A damaged store loses nothing else: the lines that can be read are shown,
// the rest is dropped, and the tasks stay as they are.
TEST_F(UnreadLinesTest, ADamagedStoreShowsWhatCanBeReadAndTouchesNoTask) {
  const std::string water =
      storedLine(0, "2031-07-20 08:45", "Water the plants", "Water the plants");
  const std::string tea =
      storedLine(1, "2031-07-19 23:59", "Missed at 23:59 on 19.07.2031: Tea", "Tea");
  const char* const both = "08:45  Water the plants\r\n23:59  Missed at 23:59 on 19.07.2031: Tea";
  const struct {
    const char* name;
    std::string file;
    const char* shown;  // empty: no popup
  } cases[] = {
      {"a count above the lines", "Tickwarden.unread.count: 7\r\n" + water + tea, both},
      {"a count below the lines", "Tickwarden.unread.count: 1\r\n" + water + tea, both},
      {"a count that is no number", "Tickwarden.unread.count: two\r\n" + water, "Water the plants"},
      {"no count", water + tea, both},
      {"a minute that cannot be read",
       "Tickwarden.unread.count: 3\r\n" + water +
           storedLine(1, "2031-02-30 08:45", "Lost", "Lost") +
           storedLine(2, "2031-07-20 09:00", "Kept", "Kept"),
       "08:45  Water the plants\r\n09:00  Kept"},
      {"a line without its reminder",
       "Tickwarden.unread.count: 2\r\n" + storedLine(0, "2031-07-20 08:45", "Lost", nullptr) +
           storedLine(1, "2031-07-20 09:00", "Kept", "Kept"),
       "Kept"},
      {"a line without its minute",
       "Tickwarden.unread.count: 2\r\n" + water + storedLine(1, nullptr, "Lost", "Lost"),
       "Water the plants"},
      {"nothing readable", "Tickwarden.unread.count: 1\r\ngarbage\r\n", ""},
  };
  const std::string taskFile = folder_ + "Tickwarden.tsx";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFileBytes(taskFile,
                   "Tickwarden.taskCount: 1\r\nTickwarden.task[0].active: true\r\n"
                   "Tickwarden.task[0].type: 0\r\nTickwarden.task[0].text: Later\r\n"
                   "Tickwarden.task[0].hour: 12\r\nTickwarden.task[0].minute: 0\r\n"
                   "Tickwarden.task[0].day: 1\r\nTickwarden.task[0].month: 1\r\n"
                   "Tickwarden.task[0].year: 2040\r\n");
    const std::string tasksBefore = fileBytesOrMissing(taskFile);
    writeFileBytes(unreadFile_, c.file);
    setWallClock(wallMilliseconds(2031, 7, 20, 9, 50, 10));
    start();
    EXPECT_EQ(*c.shown != '\0', popupVisible());
    EXPECT_EQ(c.shown, popupText());
    EXPECT_TRUE(messageBoxCalls().empty());
    EXPECT_EQ(1, taskBook().tasks().count());
    EXPECT_EQ(0u, taskBook().saves());
    ASSERT_TRUE(endOfMessageSettings());
    EXPECT_EQ(tasksBefore, fileBytesOrMissing(taskFile));
    quit();
    // What was shown is what the store holds now: the next start shows it again.
    start();
    EXPECT_EQ(*c.shown != '\0', popupVisible());
    EXPECT_EQ(c.shown, popupText());
    quit();
  }
}

}  // namespace
