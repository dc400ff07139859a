// The repeat rule in the task definition window: a button in the free band
// between the date fields and the program's label, which shows the task's
// word and steps through the rules; Update writes it into the task.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/task_book.h"
#include "plugin_editing/editing_fixture.h"
#include "support/screenshot.h"
#include "windows/task_window.h"

namespace {

using TaskWindowRepeat = EditingTest;

RECT clientRectOf(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  // A RECT is laid out as two POINTs, so one call with a count of 2 maps both corners from the
  // screen to the task window's client area.
  MapWindowPoints(HWND_DESKTOP, taskWindowControls().window, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

Task ruled(const char* word) {
  Task task = makeTask(false, PopupWindow, 7, 30, 21, 7, 2031, "Stand-up");
  task.setRepeat(word);
  return task;
}

// Leaves the given task as the only one, so index 0 is sure to be it. The fill comes last because
// it shows the selected task.
void selectAndFill(const Task& task) {
  TaskBook& book = taskBook();
  book.editTasks().clear();
  book.editTasks().append(task);
  book.select(0);
  fillTaskWindow();
}

}  // namespace

TEST_F(TaskWindowRepeat, TheButtonFillsAFreeBandAndOverlapsNoControl) {
  const TaskWindowControls& w = taskWindowControls();
  const int th = kTitleHeight;
  ASSERT_NE(w.repeatButton, nullptr);
  const RECT r = clientRectOf(w.repeatButton);
  EXPECT_EQ(r.left, 165);
  EXPECT_EQ(r.top, 4 * th + 20);
  EXPECT_EQ(r.right, 230);
  EXPECT_EQ(r.bottom, 5 * th + 20);
  EXPECT_EQ(windowText(w.repeatButton), "none");
  EXPECT_TRUE(GetWindowLongA(w.repeatButton, GWL_STYLE) & BS_OWNERDRAW);
  for (HWND other :
       {w.typeList, w.hourEdit, w.minuteEdit, w.dayEdit, w.monthEdit, w.yearEdit, w.programEdit,
        w.browseButton, w.paramsEdit, w.textEdit, w.updateButton, w.discardButton}) {
    RECT overlap;
    const RECT o = clientRectOf(other);
    // Edges that merely touch are no overlap: IntersectRect leaves out the right and bottom edges.
    EXPECT_FALSE(IntersectRect(&overlap, &r, &o)) << windowText(other);
  }
}

TEST_F(TaskWindowRepeat, FillShowsTheWordAndClicksStepThroughTheRules) {
  const HWND button = taskWindowControls().repeatButton;
  selectAndFill(ruled("weekly"));
  EXPECT_EQ(windowText(button), "weekly");
  std::vector<std::string> shown;
  for (int i = 0; i < 6; ++i) {
    click(button);
    shown.push_back(windowText(button));
  }
  // Six clicks from "weekly" pass through the six other choices, with "none" between "hourly" and
  // "daily".
  EXPECT_EQ(shown,
            (std::vector<std::string>{"monthly", "yearly", "hourly", "none", "daily", "weekdays"}));
  EXPECT_STREQ(selectedTask().repeat(), "weekly") << "only Update writes the task";

  selectAndFill(ruled(""));
  EXPECT_EQ(windowText(button), "none");
  // A word outside the cycle has no next one, so the click goes to "daily", as it does from
  // "none".
  selectAndFill(ruled("every 2nd tuesday"));
  EXPECT_EQ(windowText(button), "every 2nd tuesday") << "an unknown word shows as it stands";
  click(button);
  EXPECT_EQ(windowText(button), "daily");
}

TEST_F(TaskWindowRepeat, UpdateWritesTheRuleAndKeepsAnUnknownWordThatWasNotChanged) {
  struct Case {
    const char* stored;
    int clicks;
    const char* after;
  };
  // "none" is only what the button shows; the task stores an empty word. From "yearly" one click
  // gives "hourly" and the second "none", which is written as "". With no click, Update must hand
  // back even an unknown word unchanged.
  const Case cases[] = {
      {"", 0, ""},
      {"", 2, "weekdays"},
      {"yearly", 1, "hourly"},
      {"yearly", 2, ""},
      {"every 2nd tuesday", 0, "every 2nd tuesday"},
      {"every 2nd tuesday", 1, "daily"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stored << " + " << c.clicks);
    // Filled anew for each case, so that no clicks carry over from the one before.
    selectAndFill(ruled(c.stored));
    for (int i = 0; i < c.clicks; ++i)
      click(taskWindowControls().repeatButton);
    click(taskWindowControls().updateButton);
    EXPECT_STREQ(selectedTask().repeat(), c.after);
    EXPECT_FALSE(selectedTask().active()) << "the window never changes the active flag";
  }
}

TEST_F(TaskWindowRepeat, PaintsTheLabelAndTheButtonInTheNormalStyle) {
  const TaskWindowControls& w = taskWindowControls();
  selectAndFill(ruled("daily"));
  // The capture needs a window that nothing covers, hence topmost, and it is shown without taking
  // the focus.
  SetWindowPos(w.window, HWND_TOPMOST, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(w.window, SW_SHOWNOACTIVATE);
  // Paints at once, and the pump then handles what is still queued, so the capture finds a
  // finished window.
  UpdateWindow(w.window);
  pumpMessages();

  const Image image = captureClient(w.window);
  saveArtifact(image, "task_definition_window_repeat");
  const int top = 4 * kTitleHeight + 20;
  // The label's area ends at 163, two pixels short of the button at 165, so text counted in one
  // cannot come from the other.
  const RECT label = {120, top, 163, top + kTitleHeight};
  const RECT button = {165, top, 230, top + kTitleHeight};
  EXPECT_GT(image.countIn(label, kNormalText), 10) << "the label \"Repeat\"";
  // One pixel in from the button's top left corner, which is clear of the word in its middle.
  EXPECT_EQ(image.colorAt(166, top + 1), kNormalFill) << "the button's face";
  EXPECT_GT(image.countIn(button, kNormalText), 10) << "the button's word";
}
