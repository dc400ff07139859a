/*
 * Drives the minute scheduler on a simulated clock and checks how popup texts gather in one window
 * until OK is clicked. Each case fills the task book and sets the clock before it starts the
 * scheduler, then runs the timers past a minute to let a check happen. Results are read from the
 * window's edit control and from popupReminder, the text a snooze would use.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/task_book.h"
#include "plugin_environment.h"
#include "schedule/minute_scheduler.h"
#include "schedule_fixture.h"
#include "storage/settings.h"
#include "support/window_text.h"
#include "windows/popup_window.h"

namespace {

constexpr int64_t kSecond = 1000;
constexpr int64_t kMinute = 60 * kSecond;

using Lines = std::vector<std::string>;

std::string joinedLines(const Lines& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i)
    text += (i > 0 ? "\r\n" : "") + lines[i];
  return text;
}

std::string popupText() {
  return windowText(popupWindowState().messageEdit);
}

bool popupVisible() {
  return IsWindowVisible(popupWindowState().window) != FALSE;
}

Task popupAt(int hour, int minute, const char* text) {
  return Task(true, PopupWindow, CivilMinute{2024, 5, 17, hour, minute}, text, "", "");
}

class UnreadPopup : public ScheduleTest {
 protected:
  void TearDown() override {
    destroyPopupWindow();
    ScheduleTest::TearDown();
  }

  void startCase(const char* mode) {
    // The old window goes before freshCase resets the modules, which would forget it; the mode is
    // set after that reset and before a check can read it.
    destroyPopupWindow();
    freshCase(false);
    environment().moduleInstance = GetModuleHandleA(nullptr);
    currentSettings().missedTasks = mode;
    ASSERT_TRUE(createPopupWindow());
  }

  // SendMessageA returns once the click has been handled, so the window can be examined right
  // after it.
  static void clickOk() { SendMessageA(popupWindowState().okButton, BM_CLICK, 0, 0); }
};

// The first check after start-up is at 07:55; each check's popups go below
// those that nobody answered, under every setting for missed tasks.
TEST_F(UnreadPopup, APopupStillShownTakesTheNextPopupsBelowItUntilOk) {
  // Each line of a popup of more than one begins with the minute it fell due.
  const std::string missedLine = "Missed at 07:00 on 17.05.2024: Tea";
  const std::string missedShown = "07:00  " + missedLine;
  struct Case {
    const char* mode;
    Lines at0755;
  };
  // Under skip the 07:00 task leaves no line; notify and fire both report it above the two tasks
  // due at 07:55.
  const Case cases[] = {
      {"skip", {"07:55  Stretch", "07:55  Breathe"}},
      {"notify", {missedShown, "07:55  Stretch", "07:55  Breathe"}},
      {"fire", {missedShown, "07:55  Stretch", "07:55  Breathe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    startCase(c.mode);
    TaskBook& book = taskBook();
    for (const Task& task :
         {popupAt(7, 0, "Tea"), popupAt(7, 55, "Stretch"), popupAt(7, 55, "Breathe"),
          popupAt(7, 56, "Drink water"), popupAt(7, 58, "Lunch")})
      book.add(task);
    setWallClock(wallMilliseconds(2024, 5, 17, 7, 54, 30));
    startMinuteScheduler();

    // 07:54:30 plus 31 seconds is 07:55:01, just past the minute; the next run of 60 seconds ends
    // at 07:56:01.
    runTimersFor(31 * kSecond);
    EXPECT_TRUE(popupVisible());
    EXPECT_EQ(popupText(), joinedLines(c.at0755));

    runTimersFor(kMinute);
    Lines at0756 = c.at0755;
    at0756.push_back("07:56  Drink water");
    EXPECT_TRUE(popupVisible());
    EXPECT_EQ(popupText(), joinedLines(at0756));
    std::string reminder;
    for (const std::string& line : at0756) {
      // Each prefix is five characters of time and two blanks, so one length of 7 cuts them all.
      // The missed line is then reduced to Tea, since the reminder holds the task's text and not
      // the report.
      const std::string text = line.substr(std::string("07:55  ").size());
      reminder +=
          (reminder.empty() ? "" : " / ") + (text == missedLine ? std::string("Tea") : text);
    }
    EXPECT_EQ(popupReminder(), reminder) << "a snooze reminds of every line";

    // OK answers them all: the next popup stands alone.
    clickOk();
    EXPECT_FALSE(popupVisible());
    EXPECT_EQ(popupReminder(), "");
    // This runs from 07:56:01 to 07:58:01: nothing is due at 07:57, and Lunch, as the only line,
    // carries no minute.
    runTimersFor(2 * kMinute);
    stopMinuteScheduler();
    EXPECT_TRUE(popupVisible());
    EXPECT_EQ(popupText(), "Lunch");
    EXPECT_EQ(popupReminder(), "Lunch");
  }
}

// Missed tasks found at a later check (the machine slept) go below the
// popups shown before, their reports together.
TEST_F(UnreadPopup, MissedReportsGoBelowAPopupShownBefore) {
  startCase("notify");
  TaskBook& book = taskBook();
  book.add(popupAt(7, 55, "Stretch"));
  book.add(popupAt(8, 30, "Tea"));
  book.add(Task(true, Shutdown, CivilMinute{2024, 5, 17, 8, 40}, "Nightly", "", ""));
  book.add(popupAt(9, 1, "Now"));
  setWallClock(wallMilliseconds(2024, 5, 17, 7, 54, 30));
  startMinuteScheduler();
  runTimersFor(31 * kSecond);
  ASSERT_EQ(popupText(), "Stretch");
  // The machine sleeps until 09:00:30.
  setWallClock(wallMilliseconds(2024, 5, 17, 9, 0, 30));
  // This ends at 09:01:30, so "Now" is due on time while 08:30 and 08:40 are missed. "Stretch",
  // shown bare before, gains its 07:55 once other lines join it.
  runTimersFor(kMinute);
  stopMinuteScheduler();
  EXPECT_TRUE(popupVisible());
  EXPECT_EQ(popupText(),
            joinedLines({"07:55  Stretch", "08:30  Missed at 08:30 on 17.05.2024: Tea",
                         "08:40  Missed at 08:40 on 17.05.2024: shutdown (not run late) - "
                         "Nightly",
                         "09:01  Now"}));
  EXPECT_TRUE(fakeWorld().calls.empty()) << "nothing ran";
}

}  // namespace
