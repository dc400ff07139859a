/*
 * Drives the popup's snooze from the setting to the saved task: the setting lays out the button,
 * and a click or a command turns the popup's reminder text into an active task at the snoozed
 * minute. PopupSnoozeTest prepares the popup and checks its looks; SnoozeTaskTest builds on it
 * with a set clock and a book that holds one inactive, selected task. The rows of a test share one
 * popup, and a text shown while it is still up joins the earlier one, so a row must begin with the
 * popup hidden. The failure tests compare list, file and popup before and after, then mostly
 * repeat the snooze to show that it still works.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "book/task_book.h"
#include "commands/command_dispatcher.h"
#include "commands/reconfigure.h"
#include "host_api.h"
#include "plugin_environment.h"
#include "plugin_startup/startup_fixture.h"
#include "settings/settings_store.h"
#include "support/screenshot.h"
#include "support/window_text.h"
#include "ui/drawing_resources.h"
#include "windows/popup_window.h"

namespace {

// A copy of what a child window showed, which stays comparable after a new layout has moved or
// removed the window.
struct Child {
  std::string className;
  std::string text;
  RECT place;  // in the popup's client coordinates
};

// The children come in their stacking order, from the top. The tests index the result by it: 0 is
// the message's edit box, 1 is OK and 2, when there is one, is Snooze.
std::vector<Child> childrenOf(HWND parent) {
  std::vector<Child> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char className[32] = {};
    GetClassNameA(child, className, sizeof className);
    RECT r{};
    GetWindowRect(child, &r);
    // GetWindowRect answers in screen coordinates, which a null source window stands for here. The
    // rectangle is passed as its two corner points, hence the count of 2.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    children.push_back({className, windowText(child), r});
  }
  return children;
}

bool samePlace(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class PopupSnoozeTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    setSetting("Tickwarden.popupWindow.x:", 150);
    setSetting("Tickwarden.popupWindow.y:", 120);
  }

  // Reads the settings and lays out the popup, as a reconfigure does; makes
  // the popup on the first call.
  void reconfigureWithSnooze(const char* value) {
    // A null value leaves the setting as it is, which lets a test see the popup with no snooze
    // setting written by it.
    if (value)
      setSetting("Tickwarden.snoozeMinutes:", value);
    // The order matters: the settings are read first, the window is made if there is none yet, and
    // the placing then lays out the children by the new settings. A failed ASSERT leaves just this
    // helper, before popup_ is set.
    configure();
    if (!popupWindowState().window) {
      ASSERT_TRUE(createPopupWindow());
    }
    placePopupWindow();
    popup_ = popupWindowState().window;
  }

  // A popup shown afresh: one still shown would take the text below its own.
  Image shownPicture(const char* text) {
    hidePopupWindow();
    showPopupMessage(text);
    // Lets waiting messages, the paints among them, run before the picture is taken.
    pumpMessages();
    return captureClient(popup_);
  }

  // Null until the first reconfigureWithSnooze, which refreshes it on each call; the fixture does
  // not destroy the window itself.
  HWND popup_ = nullptr;
};

TEST_F(PopupSnoozeTest, OffLeavesThePopupsChildrenAndPixelsAsAlways) {
  reconfigureWithSnooze(nullptr);
  const int th = drawingResources().titleHeight;
  // The client area is 240 wide, so a button of 50 alone in the middle runs from (240 - 50) / 2 =
  // 95 to 145. Its height follows the drawing resources.
  const RECT okAlone = {95, 85, 145, 85 + th};
  const std::vector<Child> plain = childrenOf(popup_);
  ASSERT_EQ(2u, plain.size());
  EXPECT_EQ("Edit", plain[0].className);
  EXPECT_EQ("OK", plain[1].text);
  EXPECT_TRUE(samePlace(okAlone, plain[1].place));
  const Image reference = shownPicture("Tea is ready");
  saveArtifact(reference, "popup_without_snooze");

  // On, then off again by every value that means off.
  for (const char* off : {"0", "-5", "1441", "many"}) {
    SCOPED_TRACE(off);
    [&] {  // an ASSERT ends this row only
      // Snooze is switched on before each off value, so that the value has to take a present
      // button away. The changed count and pixels prove that the comparison after it can fail.
      reconfigureWithSnooze("5");
      EXPECT_EQ(3u, childrenOf(popup_).size());
      EXPECT_NE(reference.pixels, shownPicture("Tea is ready").pixels);
      reconfigureWithSnooze(off);
      const std::vector<Child> after = childrenOf(popup_);
      ASSERT_EQ(2u, after.size());
      EXPECT_TRUE(samePlace(okAlone, after[1].place));
      EXPECT_EQ(reference.pixels, shownPicture("Tea is ready").pixels);
    }();
  }
}

TEST_F(PopupSnoozeTest, OnShowsSnoozeBesideOkBothCentred) {
  // A usual value and both ends of the range; 1440 also gives the longest of these captions.
  for (const char* minutes : {"5", "1", "1440"}) {
    SCOPED_TRACE(minutes);
    [&] {  // an ASSERT ends this row only
      reconfigureWithSnooze(minutes);
      const std::vector<Child> children = childrenOf(popup_);
      ASSERT_EQ(3u, children.size());
      const Child& ok = children[1];
      const Child& snooze = children[2];
      EXPECT_EQ("OK", ok.text);
      EXPECT_EQ("Snooze " + std::string(minutes) + " min", snooze.text);
      EXPECT_EQ("Button", snooze.className);
      // Side by side in the buttons' row, OK as high as always.
      EXPECT_EQ(85, ok.place.top);
      EXPECT_EQ(ok.place.top, snooze.place.top);
      EXPECT_EQ(ok.place.bottom, snooze.place.bottom);
      EXPECT_EQ(50, ok.place.right - ok.place.left);
      EXPECT_LT(ok.place.right, snooze.place.left);
      // Equal margins on both sides of the 240 pixels: were OK to start at 30, Snooze would have
      // to end at 210.
      EXPECT_EQ(ok.place.left, 240 - snooze.place.right) << "the pair is centred";
      // With equal margins, a left edge inside the window also means that Snooze does not run out
      // on the right.
      EXPECT_GE(ok.place.left, 0);
    }();
  }
  const HWND snoozeButton = popupWindowState().snoozeButton;
  // The button types are numbers within the style's low bits and not separate flags, so the type
  // is masked out and compared as a whole.
  EXPECT_EQ(BS_OWNERDRAW, GetWindowLongA(snoozeButton, GWL_STYLE) & BS_TYPEMASK);
  // An ID of its own, which its clicks and draws name.
  const PopupWindowState& p = popupWindowState();
  EXPECT_NE(0, GetDlgCtrlID(snoozeButton));
  EXPECT_NE(GetDlgCtrlID(p.okButton), GetDlgCtrlID(snoozeButton));
  EXPECT_NE(GetDlgCtrlID(p.messageEdit), GetDlgCtrlID(snoozeButton));

  // Drawn like OK: the normal style's fill and text.
  const DrawingResources& s = drawingResources();
  const Image shot = shownPicture("Stretch");
  saveArtifact(shot, "popup_with_snooze");
  RECT r{};
  GetWindowRect(snoozeButton, &r);
  MapWindowPoints(nullptr, popup_, reinterpret_cast<POINT*>(&r), 2);
  // A small count is enough to show that a caption was drawn; smoothed edges of the letters may
  // have other colours than the text's own.
  EXPECT_GT(shot.countIn(r, s.normalStyle.textColor()), 10) << "caption";
}

// The clock is in wall milliseconds, minutes is the snooze setting, and when is the minute
// expected on the new task. The check after a snooze reads just when.
struct SnoozeCase {
  int64_t clock;
  int minutes;
  CivilMinute when;
};

class SnoozeTaskTest : public PopupSnoozeTest {
 protected:
  // Expects the state that startCase leaves plus exactly one snoozed task. It reads the window,
  // the book and then the file, so a reminder that was added but not saved fails too.
  void expectSnoozedTask(const SnoozeCase& c, const std::string& text) {
    const TaskBook& book = taskBook();
    EXPECT_FALSE(IsWindowVisible(popup_));
    ASSERT_EQ(2, book.tasks().count());
    const Task& added = book.tasks().at(0);  // active ones first
    EXPECT_TRUE(added.active());
    EXPECT_EQ(PopupWindow, added.type());
    EXPECT_EQ(text, added.text());
    EXPECT_STREQ("", added.program());
    EXPECT_EQ(c.when.year, added.year());
    EXPECT_EQ(c.when.month, added.month());
    EXPECT_EQ(c.when.day, added.day());
    EXPECT_EQ(c.when.hour, added.hour());
    EXPECT_EQ(c.when.minute, added.minute());
    // The active reminder sorts in front and pushes the inactive task from 0 to 1, so the selected
    // index has to move with it.
    EXPECT_EQ(1, book.selectedIndex()) << "the selection stays on its task";
    // Saved: the file holds both tasks.
    endOfMessageSettings();
    const std::string& file = environment().taskFilePath;
    EXPECT_EQ(2, ReadInt(file.c_str(), "Tickwarden.taskCount:", -1));
    // Entry 0 of the file is the active one, as in the book; a default of false keeps a missing
    // entry from passing.
    EXPECT_TRUE(ReadBool(file.c_str(), "Tickwarden.task[0].active:", false));
  }

  // Sets the clock before configure, so that all that follows runs at the case's time. Call it
  // before showing a popup, since it lays the popup out anew.
  void startCase(const SnoozeCase& c) {
    setWallClock(c.clock);
    reconfigureWithSnooze(std::to_string(c.minutes).c_str());
    // After configure, which reloads the task file: one inactive task, selected.
    TaskBook& book = taskBook();
    // Removes what the reload brought in, such as tasks saved by an earlier row, so the counts
    // start from one.
    book.editTasks().clear();
    ASSERT_EQ(0, book.add(Task(false, RunProgram, CivilMinute{2030, 1, 1, 8, 0}, "selected",
                               "x.exe", "")));
    book.select(0);
  }
};

// The seconds are dropped, not rounded: 11:22:30 plus 5 minutes gives 11:27, and 23:58:59 gives
// 00:03 on the next day. The others cross the end of a month, of a February with 28 days, and of a
// year.
const SnoozeCase kSnoozeCases[] = {
    {wallMilliseconds(2031, 7, 20, 11, 22, 30), 5, {2031, 7, 20, 11, 27}},
    {wallMilliseconds(2031, 7, 20, 23, 58, 59), 5, {2031, 7, 21, 0, 3}},
    {wallMilliseconds(2031, 7, 31, 23, 50, 0), 15, {2031, 8, 1, 0, 5}},
    {wallMilliseconds(2031, 2, 28, 23, 30, 10), 45, {2031, 3, 1, 0, 15}},
    {wallMilliseconds(2031, 12, 31, 12, 0, 0), 1440, {2032, 1, 1, 12, 0}},
};

TEST_F(SnoozeTaskTest, TheButtonAddsTheShownTextAsAnActiveTaskAtTheSnoozedMinute) {
  for (const SnoozeCase& c : kSnoozeCases) {
    SCOPED_TRACE(::testing::Message() << c.when.year << "-" << c.when.month << "-" << c.when.day
                                      << " " << c.when.hour << ":" << c.when.minute);
    startCase(c);
    showPopupMessage("Tea is ready");
    // Read after the popup is shown, so that the difference counts the click's saves alone.
    const unsigned long saves = taskBook().saves();
    // The message is sent and not posted: the click has been handled in full when this call
    // returns.
    SendMessageA(popupWindowState().snoozeButton, BM_CLICK, 0, 0);
    expectSnoozedTask(c, "Tea is ready");
    EXPECT_EQ(saves + 1, taskBook().saves()) << "saved once";
  }
}

TEST_F(SnoozeTaskTest, TheCommandSnoozesTheMissedLinesWithoutTheirPrefix) {
  const SnoozeCase& c = kSnoozeCases[2];
  startCase(c);
  // Each line has two texts: the one shown, with its prefix, and the one a snooze reminds of. The
  // task gets the second ones, joined by " / ".
  showPopupLines(
      {{"Missed at 09:00 on 31.07.2031: Tea", "Tea"},
       {"Missed at 09:30 on 31.07.2031: shutdown (not run late)", "shutdown (not run late)"}});
  dispatchCommand(nullptr, "@Tickwarden.popup.snooze");
  expectSnoozedTask(c, "Tea / shutdown (not run late)");
}

TEST_F(SnoozeTaskTest, TheButtonSnoozesEveryPopupThatCameWhileItWasShown) {
  const SnoozeCase& c = kSnoozeCases[0];
  startCase(c);
  showPopupMessage("Tea is ready");
  showPopupLines({{"Missed at 09:00 on 20.07.2031: Stretch", "Stretch"}});
  showPopupMessage("Call Anna");
  SendMessageA(popupWindowState().snoozeButton, BM_CLICK, 0, 0);
  // The two later popups arrived while the first was still up, so one click snoozes all three as
  // one task, in the order they came.
  expectSnoozedTask(c, "Tea is ready / Stretch / Call Anna");
  // The next popup stands alone, and so does its snooze.
  showPopupMessage("Lunch");
  dispatchCommand(nullptr, "@Tickwarden.popup.snooze");
  const TaskList& tasks = taskBook().tasks();
  ASSERT_EQ(3, tasks.count());
  std::vector<std::string> texts;
  for (int i = 0; i < tasks.count(); ++i)
    texts.push_back(tasks.at(i).text());
  // The list now holds the selected task, the joined reminder and this one. Whole texts are
  // compared, so "Lunch" joined to the earlier lines would count as 0.
  EXPECT_EQ(1, std::count(texts.begin(), texts.end(), "Lunch"));
}

// A full list cannot take the reminder: one box says so, and the popup stays
// with what it shows, so that a snooze once there is room still reminds of it.
TEST_F(SnoozeTaskTest, OnAFullListOneBoxSaysSoAndThePopupStays) {
  const SnoozeCase& c = kSnoozeCases[0];
  startCase(c);
  TaskBook& book = taskBook();
  // Fills the list up to its limit behind the selected task, so the selection at 0 is not
  // disturbed.
  while (book.tasks().count() < kMaxTaskCount)
    book.editTasks().append(Task(false, PopupWindow, CivilMinute{2030, 1, 1, 9, 0}, "", "", ""));
  showPopupMessage("Tea is ready");
  showPopupLines({{"Missed at 09:00 on 20.07.2031: Stretch", "Stretch"}});
  const std::string file = environment().taskFilePath;
  endOfMessageSettings();
  // The file's count is taken as a baseline, because filling the list does not ask for a save; a
  // refused snooze must leave it at this number.
  const int savedCount = ReadInt(file.c_str(), "Tickwarden.taskCount:", -1);
  const unsigned long saves = book.saves();

  // Both ways must end in the same refusal. The lambdas capture nothing, which lets them be plain
  // function pointers; the button is looked up when they run.
  const struct {
    const char* name;
    void (*snooze)();
  } ways[] = {
      {"button", [] { SendMessageA(popupWindowState().snoozeButton, BM_CLICK, 0, 0); }},
      {"command", [] { dispatchCommand(nullptr, "@Tickwarden.popup.snooze"); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    // Cleared for each way, so that the count of 1 below belongs to this attempt.
    fakeWorld().messageBoxes.clear();
    way.snooze();
    ASSERT_EQ(1u, messageBoxCalls().size());
    EXPECT_EQ(
        "The task list holds 100000 tasks, the most it may hold; the reminder was not snoozed.",
        messageBoxCalls()[0].text);
    EXPECT_EQ("Error", messageBoxCalls()[0].caption);
    EXPECT_TRUE(IsWindowVisible(popup_));
    EXPECT_EQ("Tea is ready / Stretch", popupReminder());
    EXPECT_EQ(kMaxTaskCount, book.tasks().count());
    EXPECT_EQ(0, book.selectedIndex());
    EXPECT_EQ(saves, book.saves());
    endOfMessageSettings();
    EXPECT_EQ(savedCount, ReadInt(file.c_str(), "Tickwarden.taskCount:", -1));
  }

  // Removing the last task leaves room for just one. The repeated snooze takes it, and the list is
  // full again with the reminder in front.
  book.remove(kMaxTaskCount - 1);
  SendMessageA(popupWindowState().snoozeButton, BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindowVisible(popup_));
  ASSERT_EQ(kMaxTaskCount, book.tasks().count());
  EXPECT_STREQ("Tea is ready / Stretch", book.tasks().at(0).text());
}

// When set, the book's next redraw, which comes after its save, fails.
bool redrawFails = false;

// A snooze that fails puts the list and the file back and leaves the popup
// with its lines, so that nothing is lost unseen; the next one succeeds.
TEST_F(SnoozeTaskTest, AFailedSnoozePutsBackListAndFileAndThePopupStays) {
  // One fault strikes before the list is touched and one after the save, so both the early exit
  // and the put-back are covered.
  const struct {
    const char* name;
    void (*injectFault)();
    unsigned long savesByTheFailure;  // one by the snooze, one by the put-back
    const char* reason;
  } faults[] = {
      {"the clock, before the reminder is added",
       [] {
         // The hook clears itself before it throws, so the second click reads the clock normally.
         fakeWorld().duringClockRead = [] {
           fakeWorld().duringClockRead = nullptr;
           throw std::runtime_error("the clock could not be read");
         };
       },
       0, "the clock could not be read"},
      {"the redraw, after the reminder was saved",
       [] {
         redrawFails = true;
         // The exchange lowers the flag before the throw, so the first redraw fails while the one
         // of the put-back and those of the second click go through.
         setBookHooks(BookHooks{[] {
                                  if (std::exchange(redrawFails, false))
                                    throw std::runtime_error("the list could not be drawn");
                                },
                                [] {}});
       },
       2, "the list could not be drawn"},
  };
  const SnoozeCase& c = kSnoozeCases[0];
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.name);
    startCase(c);
    TaskBook& book = taskBook();
    // Puts the one selected task into the file first; the file's count of 1 after the failure is
    // then a state that was put back, not one that was never written.
    book.saveAsItStands();
    fakeWorld().messageBoxes.clear();
    showPopupMessage("Tea is ready");
    const unsigned long saves = book.saves();
    // Armed after the popup is shown and the saves are read, so that the fault meets the snooze
    // and not the preparation.
    fault.injectFault();

    SendMessageA(popupWindowState().snoozeButton, BM_CLICK, 0, 0);

    ASSERT_EQ(1u, messageBoxCalls().size());
    EXPECT_EQ(std::string("Tickwarden could not snooze the reminder: ") + fault.reason,
              messageBoxCalls()[0].text);
    ASSERT_EQ(1, book.tasks().count());
    EXPECT_STREQ("selected", book.tasks().at(0).text());
    EXPECT_EQ(0, book.selectedIndex());
    // For the clock the number stays as it was. For the redraw it grows by 2, since undoing a
    // saved reminder takes a save of its own.
    EXPECT_EQ(saves + fault.savesByTheFailure, book.saves());
    endOfMessageSettings();
    const std::string& file = environment().taskFilePath;
    EXPECT_EQ(1, ReadInt(file.c_str(), "Tickwarden.taskCount:", -1));
    EXPECT_STREQ("selected", ReadString(file.c_str(), "Tickwarden.task[0].text:", nullptr));
    EXPECT_TRUE(IsWindowVisible(popup_));
    EXPECT_EQ("Tea is ready", popupReminder());

    SendMessageA(popupWindowState().snoozeButton, BM_CLICK, 0, 0);
    expectSnoozedTask(c, "Tea is ready");
    // Still the one box of the failure: the snooze that succeeded shows none.
    EXPECT_EQ(1u, messageBoxCalls().size());
  }
}

// A task file that the host cannot write would lose the reminder once the
// popup is gone: the snooze says why in one box and changes nothing, and the
// popup stays with its lines. Once the file can be written, the snooze works.
TEST_F(SnoozeTaskTest, ATaskFileThatCannotBeWrittenKeepsThePopupAndItsLines) {
  // The path is the environment's own string, so the file that is blocked is the one the book
  // saves to.
  const std::string& file = environment().taskFilePath;
  const struct {
    const char* name;
    void (*block)(const std::string& file);
    void (*unblock)(const std::string& file);
    const char* reason;
  } blocks[] = {
      {"read-only",
       [](const std::string& f) {
         ASSERT_TRUE(SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_READONLY));
       },
       [](const std::string& f) { SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_NORMAL); },
       "is read-only"},
      {"a folder in its place",
       [](const std::string& f) {
         // A folder cannot be made under the name of an existing file, so the file goes first. An
         // ASSERT that fails in here leaves just the lambda.
         ASSERT_TRUE(DeleteFileA(f.c_str()));
         ASSERT_TRUE(CreateDirectoryA(f.c_str(), nullptr));
       },
       [](const std::string& f) { RemoveDirectoryA(f.c_str()); }, "is a folder"},
  };
  const struct {
    const char* name;
    void (*snooze)();
  } ways[] = {
      {"button", [] { SendMessageA(popupWindowState().snoozeButton, BM_CLICK, 0, 0); }},
      {"command", [] { dispatchCommand(nullptr, "@Tickwarden.popup.snooze"); }},
  };
  const SnoozeCase& c = kSnoozeCases[0];
  for (const auto& block : blocks) {
    for (const auto& way : ways) {
      SCOPED_TRACE(std::string(block.name) + ", " + way.name);
      startCase(c);
      TaskBook& book = taskBook();
      book.saveAsItStands();
      // Called while the file can still be written, as it is before each reading of the file in
      // these tests.
      endOfMessageSettings();
      showPopupMessage("Tea is ready");
      showPopupLines({{"Missed at 09:00 on 20.07.2031: Stretch", "Stretch"}});
      // Blocked after the popup is filled, so the snooze is the first step to meet the file in
      // this state.
      block.block(file);
      fakeWorld().messageBoxes.clear();
      const unsigned long saves = book.saves();

      way.snooze();

      ASSERT_EQ(1u, messageBoxCalls().size());
      EXPECT_EQ("The task file " + file + " " + block.reason + "; the reminder was not snoozed.",
                messageBoxCalls()[0].text);
      EXPECT_EQ("Error", messageBoxCalls()[0].caption);
      EXPECT_TRUE(IsWindowVisible(popup_));
      EXPECT_EQ("Tea is ready / Stretch", popupReminder());
      ASSERT_EQ(1, book.tasks().count());
      EXPECT_STREQ("selected", book.tasks().at(0).text());
      // An unchanged number shows that the refusal comes before a save is counted, not after one
      // that failed.
      EXPECT_EQ(saves, book.saves());

      block.unblock(file);
      // After the folder case there is no file left, so this writes it anew. The snooze then
      // starts from a file that holds the one selected task.
      book.saveAsItStands();
      way.snooze();
      expectSnoozedTask(c, "Tea is ready / Stretch");
    }
  }
}

TEST_F(SnoozeTaskTest, TheCommandDoesNothingWhileThePopupIsHiddenOrSnoozeIsOff) {
  // With 5 the snooze is on but the popup is hidden; with 0 the popup is shown but the snooze is
  // off. Each row lacks one of the two conditions.
  for (int minutes : {5, 0}) {
    SCOPED_TRACE(minutes);
    // No task is expected, so the minute stays empty.
    startCase({wallMilliseconds(2031, 7, 20, 11, 22), minutes, {}});
    showPopupMessage("Tea");
    if (minutes > 0)
      hidePopupWindow();
    const unsigned long saves = taskBook().saves();
    dispatchCommand(nullptr, "@Tickwarden.popup.snooze");
    EXPECT_EQ(1, taskBook().tasks().count());
    EXPECT_EQ(saves, taskBook().saves());
    // The command must leave the window as it found it: hidden in the row of 5, still shown in the
    // row of 0.
    EXPECT_EQ(minutes == 0, IsWindowVisible(popup_) != FALSE);
  }
}

}  // namespace

namespace {

// The snooze command's argument, whatever the snooze setting says.
TEST_F(SnoozeTaskTest, TheCommandSnoozesTheMinutesOrTomorrowItNames) {
  // The argument wins over the setting, even where the setting is 0: "1" at 11:22:30 gives 11:23.
  // Blanks around it and a capital letter are accepted. "tomorrow" keeps the clock's hour and
  // minute; where that time is skipped, the task lands on 03:00, the first minute after the gap,
  // and not on 03:30.
  const struct {
    const char* argument;
    int setting;
    SnoozeCase c;
  } cases[] = {
      {"30", 5, {wallMilliseconds(2031, 7, 20, 11, 22, 30), 0, {2031, 7, 20, 11, 52}}},
      {"1", 0, {wallMilliseconds(2031, 7, 20, 11, 22, 30), 0, {2031, 7, 20, 11, 23}}},
      {" 1440 ", 5, {wallMilliseconds(2031, 12, 31, 12, 0), 0, {2032, 1, 1, 12, 0}}},
      {"tomorrow", 5, {wallMilliseconds(2031, 7, 31, 23, 50), 0, {2031, 8, 1, 23, 50}}},
      {"Tomorrow", 0, {wallMilliseconds(2031, 2, 28, 8, 45), 0, {2031, 3, 1, 8, 45}}},
      // Daylight saving starts at 02:00 on 30 March 2031: 02:30 is never shown.
      {"tomorrow", 5, {wallMilliseconds(2031, 3, 29, 2, 30), 0, {2031, 3, 30, 3, 0}}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.argument) + ", snoozeMinutes " + std::to_string(row.setting));
    SnoozeCase c = row.c;
    // The setting goes into a copy, as the rows themselves are constant.
    c.minutes = row.setting;
    setWallClock(c.clock);
    reconfigureWithSnooze(std::to_string(row.setting).c_str());
    TaskBook& book = taskBook();
    book.editTasks().clear();
    ASSERT_EQ(0, book.add(Task(false, RunProgram, CivilMinute{2030, 1, 1, 8, 0}, "selected",
                               "x.exe", "")));
    book.select(0);
    showPopupMessage("Tea is ready");
    dispatchCommand(nullptr, (std::string("@Tickwarden.popup.snooze ") + row.argument).c_str());
    expectSnoozedTask(c, "Tea is ready");
    // The boxes are not cleared between rows, so this covers the rows before as well.
    EXPECT_TRUE(messageBoxCalls().empty());
  }
}

TEST_F(SnoozeTaskTest, ABadArgumentShowsOneBoxAndChangesNothing) {
  // The numbers just outside 1 to 1440, a negative one, and words or digits with something left
  // over: "90x" must not be read as 90, nor "5 min" as 5.
  for (const char* argument : {"0", "1441", "-5", "5 min", "soon", "tomorrow 08:00", "90x"}) {
    SCOPED_TRACE(argument);
    startCase(kSnoozeCases[0]);
    fakeWorld().messageBoxes.clear();
    // The row before left its popup up, and a new text would join it; hiding it first keeps the
    // reminder at this one text.
    hidePopupWindow();
    showPopupMessage("Tea is ready");
    const unsigned long saves = taskBook().saves();
    const std::string command = std::string("@Tickwarden.popup.snooze ") + argument;
    dispatchCommand(nullptr, command.c_str());
    ASSERT_EQ(1u, messageBoxCalls().size());
    // The box quotes the argument and then repeats the whole command, so the user can find where
    // it was written.
    EXPECT_EQ(std::string("The snooze \"") + argument +
                  "\" cannot be read: give the minutes, from 1 to 1440, or tomorrow.\n\n" + command,
              messageBoxCalls()[0].text);
    EXPECT_EQ("Tickwarden", messageBoxCalls()[0].caption);
    EXPECT_TRUE(IsWindowVisible(popup_));
    EXPECT_EQ("Tea is ready", popupReminder());
    EXPECT_EQ(1, taskBook().tasks().count());
    EXPECT_EQ(saves, taskBook().saves());
  }
}

// Answers the next menu of this thread from inside its modal loop: the
// captions it shows, then the keys, posted to the menu window.
struct MenuAnswer {
  std::vector<int> keys;
  std::vector<std::string> captions;
  bool answered = false;
};
// Global because a timer callback gets no pointer to data of the caller's.
MenuAnswer menuAnswer;

// "#32768" is the window class that Windows gives its menus. Returning FALSE ends the enumeration
// at the first visible one, whose handle goes to the caller's variable.
BOOL CALLBACK findMenuWindow(HWND window, LPARAM found) {
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  if (std::string(className) == "#32768" && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK answerMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND menuWindow = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), findMenuWindow, reinterpret_cast<LPARAM>(&menuWindow));
  // The menu may not be up yet at this tick. The timer is left running, and a later tick looks
  // again.
  if (!menuWindow)
    return;
  // Stopped before the answer, so the keys are not posted twice.
  KillTimer(nullptr, timer);
  const HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
  // The captions are read before the keys are posted, while the menu is sure to exist.
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char caption[64] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), caption, sizeof caption, MF_BYPOSITION);
    menuAnswer.captions.push_back(caption);
  }
  // Posted, so the menu's own loop takes the keys in order after this callback has returned.
  for (int key : menuAnswer.keys)
    PostMessageA(menuWindow, WM_KEYDOWN, key, 0);
  menuAnswer.answered = true;
}

// A click on Snooze, with the menu that it opens answered by the keys.
void clickSnoozeAnswering(std::vector<int> keys) {
  menuAnswer = MenuAnswer{};
  menuAnswer.keys = std::move(keys);
  // Without a window the system chooses the timer's ID, which is needed to stop it. The timer has
  // to run before the click, because the click does not return while the menu is open.
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, answerMenu);
  SendMessageA(popupWindowState().snoozeButton, BM_CLICK, 0, 0);
  // Matters when no menu opened: the timer would otherwise run on and answer the menu of a later
  // click.
  KillTimer(nullptr, timer);
  // The host's message loop runs on: the menu finishes closing.
  pumpMessages();
}

TEST_F(SnoozeTaskTest, TheButtonOpensTheMenuOfChoicesAndThePickSnoozesSo) {
  setSetting("Tickwarden.snoozeChoices:", "5,90,tomorrow");
  // The first Down marks the first item, so the number of Downs is the position of the pick. From
  // 11:22 the second choice, 90 minutes, leads to 12:52.
  const struct {
    std::vector<int> keys;
    CivilMinute when;
  } picks[] = {
      {{VK_DOWN, VK_RETURN}, {2031, 7, 20, 11, 27}},
      {{VK_DOWN, VK_DOWN, VK_RETURN}, {2031, 7, 20, 12, 52}},
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, {2031, 7, 21, 11, 22}},
  };
  for (const auto& pick : picks) {
    SCOPED_TRACE(::testing::Message() << pick.keys.size() << " keys");
    // The snooze setting is off: the choices alone bring the button.
    startCase({wallMilliseconds(2031, 7, 20, 11, 22, 30), 0, pick.when});
    ASSERT_NE(nullptr, popupWindowState().snoozeButton);
    EXPECT_EQ("Snooze...", windowText(popupWindowState().snoozeButton));
    showPopupMessage("Tea is ready");
    clickSnoozeAnswering(pick.keys);
    ASSERT_TRUE(menuAnswer.answered) << "no menu opened";
    // The captions are made for the moment of the click: 90 becomes "1 h 30 min", and tomorrow
    // carries the clock's 11:22.
    EXPECT_EQ(menuAnswer.captions,
              (std::vector<std::string>{"5 min", "1 h 30 min", "Tomorrow 11:22"}));
    expectSnoozedTask({0, 0, pick.when}, "Tea is ready");
  }

  // Escape, or the menu closed without a pick: nothing changes.
  startCase({wallMilliseconds(2031, 7, 20, 11, 22, 30), 5, {}});
  showPopupMessage("Tea is ready");
  const unsigned long saves = taskBook().saves();
  clickSnoozeAnswering({VK_ESCAPE});
  // The setting is 5 here, yet the click opens the menu: with readable choices the button does not
  // snooze at once.
  ASSERT_TRUE(menuAnswer.answered);
  EXPECT_TRUE(IsWindowVisible(popup_));
  EXPECT_EQ("Tea is ready", popupReminder());
  EXPECT_EQ(1, taskBook().tasks().count());
  EXPECT_EQ(saves, taskBook().saves());
  EXPECT_TRUE(messageBoxCalls().empty());
}

// Choices that cannot be read leave the button as without them, and each
// configure says so in one box.
TEST_F(SnoozeTaskTest, UnreadableChoicesLeaveTheButtonAsAlwaysAndSaySo) {
  // One bad entry between two good ones drops the whole list, so 5 and 60 are not offered either.
  setSetting("Tickwarden.snoozeChoices:", "5,soon,60");
  const SnoozeCase& c = kSnoozeCases[0];
  startCase(c);
  // startCase configures once, hence one box.
  ASSERT_EQ(1u, messageBoxCalls().size());
  EXPECT_EQ(
      "Tickwarden.snoozeChoices cannot be read at \"soon\": give minutes from 1 to 1440 and the "
      "word tomorrow, separated by commas (5,15,60,tomorrow). Until then the Snooze button "
      "snoozes at once.",
      messageBoxCalls()[0].text);
  EXPECT_EQ("Snooze 5 min", windowText(popupWindowState().snoozeButton));
  showPopupMessage("Tea is ready");
  SendMessageA(popupWindowState().snoozeButton, BM_CLICK, 0, 0);
  // The click adds the task straight away by the setting of 5 minutes, from 11:22 to 11:27, with
  // no menu to answer.
  expectSnoozedTask(c, "Tea is ready");
}

}  // namespace
