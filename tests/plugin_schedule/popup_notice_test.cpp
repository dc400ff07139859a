#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "book/task_book.h"
#include "commands/command_dispatcher.h"
#include "module_state.h"
#include "plugin_environment.h"
#include "schedule/minute_scheduler.h"
#include "schedule/popup_notice.h"
#include "schedule_fixture.h"
#include "storage/popup_sound.h"
#include "storage/settings.h"
#include "support/window_order.h"
#include "windows/popup_window.h"

namespace {

constexpr int64_t kSecond = 1000;
constexpr int64_t kMinute = 60 * kSecond;

using Sounds = std::vector<std::string>;

Task popupAt(int hour, int minute, const char* text) {
  return Task(true, PopupWindow, CivilMinute{2024, 5, 17, hour, minute}, text, "", "");
}

bool popupVisible() {
  return IsWindowVisible(popupWindowState().window) != FALSE;
}

// A window of the test that stands in front of the popup and has the keyboard.
class OtherWindow {
 public:
  OtherWindow() {
    window_ = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "other", WS_POPUP | WS_VISIBLE, 100, 100,
                              300, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetForegroundWindow(window_);
    SetFocus(window_);
  }
  ~OtherWindow() { DestroyWindow(window_); }
  OtherWindow(const OtherWindow&) = delete;
  OtherWindow& operator=(const OtherWindow&) = delete;
  HWND get() const { return window_; }

 private:
  HWND window_ = nullptr;
};

class PopupNotice : public ScheduleTest {
 protected:
  void TearDown() override {
    destroyPopupWindow();
    ScheduleTest::TearDown();
  }

  // The first check after start-up is at 07:55.
  void startCase(const char* sound, int repeatMinutes, const char* missedTasks = "skip") {
    destroyPopupWindow();
    freshCase(false);
    environment().moduleInstance = GetModuleHandleA(nullptr);
    Settings& settings = currentSettings();
    if (sound)
      settings.popupSound = sound;
    settings.popupRepeatMinutesValue = repeatMinutes;
    settings.missedTasks = missedTasks;
    settings.snoozeMinutesValue = 30;
    findPopupSound();
    ASSERT_TRUE(createPopupWindow());
    setWallClock(wallMilliseconds(2024, 5, 17, 7, 54, 30));
  }

  // Runs the checks up to the given minute; the sounds they played.
  Sounds soundsUntil(int hour, int minute) {
    fakeWorld().sounds.clear();
    const int64_t until = wallMilliseconds(2024, 5, 17, hour, minute, 30);
    runTimersFor(until - (fakeWorld().monotonic + fakeWorld().wallOffset));
    return fakeWorld().sounds;
  }
};

// Every check that shows a popup text or adds one plays the sound once, for
// all its lines together; a check that shows nothing plays none.
TEST_F(PopupNotice, OneSoundForEachCheckThatShowsOrAddsText) {
  const Sounds once = {"beep 64"};
  startCase("asterisk", 0, "notify");
  TaskBook& book = taskBook();
  // At 07:55 one missed report and two popups: three lines.
  for (const Task& task : {popupAt(7, 0, "Tea"), popupAt(7, 55, "Stretch"),
                           popupAt(7, 55, "Breathe"), popupAt(7, 57, "Drink water")})
    book.add(task);
  book.add(Task(true, RunProgram, CivilMinute{2024, 5, 17, 7, 58}, "", "backup.exe", ""));
  startMinuteScheduler();
  EXPECT_EQ(soundsUntil(7, 55), once);
  EXPECT_EQ(3u, popupWindowState().lines.size());
  EXPECT_EQ(soundsUntil(7, 56), Sounds{}) << "nothing new";
  EXPECT_EQ(soundsUntil(7, 57), once) << "a line added below";
  EXPECT_EQ(soundsUntil(7, 58), Sounds{}) << "a program ran";
  SendMessageA(popupWindowState().okButton, BM_CLICK, 0, 0);
  // A snoozed reminder coming due is a popup like any other.
  book.add(popupAt(8, 0, "Tea again"));
  EXPECT_EQ(soundsUntil(8, 0), once);
  stopMinuteScheduler();
}

// Without the setting nothing plays, also when the popup repeats.
TEST_F(PopupNotice, NothingPlaysWithoutTheSetting) {
  for (const int repeat : {0, 1}) {
    SCOPED_TRACE(repeat);
    startCase(nullptr, repeat);
    taskBook().add(popupAt(7, 55, "Stretch"));
    startMinuteScheduler();
    EXPECT_EQ(soundsUntil(8, 5), Sounds{});
    EXPECT_TRUE(popupVisible());
    EXPECT_TRUE(fakeWorld().calls.empty());
    stopMinuteScheduler();
  }
}

// Every two minutes while nobody answers, the sound again and the popup in
// front, the keyboard left where it is; a new text starts the count again.
TEST_F(PopupNotice, RepeatsAtItsMinutesInFrontWithoutTakingTheKeyboard) {
  startCase("asterisk", 2);
  TaskBook& book = taskBook();
  book.add(popupAt(7, 55, "Stretch"));
  book.add(popupAt(8, 0, "Breathe"));
  startMinuteScheduler();
  EXPECT_EQ(soundsUntil(7, 55), Sounds{"beep 64"});
  const OtherWindow other;
  ASSERT_TRUE(standsInFrontOf(other.get(), popupWindowState().window));
  EXPECT_EQ(soundsUntil(7, 56), Sounds{});
  EXPECT_EQ(soundsUntil(7, 57), Sounds{"beep 64"});
  EXPECT_TRUE(standsInFrontOf(popupWindowState().window, other.get()));
  EXPECT_EQ(other.get(), GetForegroundWindow());
  EXPECT_EQ(other.get(), GetFocus());
  EXPECT_EQ(soundsUntil(7, 58), Sounds{});
  EXPECT_EQ(soundsUntil(7, 59), Sounds{"beep 64"});
  // 08:00: a new line, and the count from there.
  EXPECT_EQ(soundsUntil(8, 0), Sounds{"beep 64"});
  EXPECT_EQ(soundsUntil(8, 1), Sounds{});
  EXPECT_EQ(soundsUntil(8, 2), Sounds{"beep 64"});
  // The machine sleeps until 08:30: the first check after it repeats, then
  // the count goes on from there.
  setWallClock(wallMilliseconds(2024, 5, 17, 8, 30, 5));
  EXPECT_EQ(soundsUntil(8, 31), Sounds{"beep 64"}) << "08:30";
  EXPECT_EQ(soundsUntil(8, 32), Sounds{"beep 64"});
  stopMinuteScheduler();
}

// OK, Snooze and the snooze command answer the popup: the repeats end.
TEST_F(PopupNotice, OkSnoozeAndTheCommandEndTheRepeats) {
  const struct {
    const char* answer;
    std::function<void()> give;
  } answers[] = {
      {"OK", [] { SendMessageA(popupWindowState().okButton, BM_CLICK, 0, 0); }},
      {"Snooze", [] { SendMessageA(popupWindowState().snoozeButton, BM_CLICK, 0, 0); }},
      {"command", [] { dispatchCommand(nullptr, "@Tickwarden.popup.snooze"); }},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.answer);
    startCase("hand", 1);
    taskBook().add(popupAt(7, 55, "Stretch"));
    startMinuteScheduler();
    EXPECT_EQ(soundsUntil(7, 56), (Sounds{"beep 16", "beep 16"}));
    a.give();
    EXPECT_FALSE(popupVisible());
    EXPECT_EQ(soundsUntil(8, 10), Sounds{});
    stopMinuteScheduler();
  }
}

// The texts seen are the module's state: a new start (the windows destroyed,
// every module state reset) forgets them, so that the first text of the new
// popup window sounds although its count starts again where the old one was.
TEST_F(PopupNotice, AResetOfTheModuleStatesForgetsTheTextsSeen) {
  startCase("asterisk", 0);
  showPopupMessage("Tea");
  fakeWorld().sounds.clear();
  noticePopup({2024, 5, 17, 7, 55});
  noticePopup({2024, 5, 17, 7, 56});
  EXPECT_EQ(fakeWorld().sounds, Sounds{"beep 64"});
  destroyPopupWindow();
  resetModuleStates();
  startCase("asterisk", 0);
  fakeWorld().sounds.clear();
  showPopupMessage("Tea");
  noticePopup({2024, 5, 17, 7, 57});
  EXPECT_EQ(fakeWorld().sounds, Sounds{"beep 64"});
}

}  // namespace
