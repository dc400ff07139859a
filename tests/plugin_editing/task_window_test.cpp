/*
 * These tests drive the task definition window through real window messages and check the result
 * in its controls, the task book, the task file and the painted pixels. A typical case puts tasks
 * in the book, selects one, fills the window, changes fields and then clicks a button or commits
 * directly. The selection comes first, because filling and committing both work on the selected
 * task. Message boxes and the file dialog go to a fake world, which records them and supplies the
 * answers. Label positions are compared with the same text drawn off screen, and leaks are found
 * by comparing GDI object counts taken in the same state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <stdexcept>
#include <string>

#include "book/task_book.h"
#include "plugin_editing/editing_fixture.h"
#include "platform.h"
#include "settings/settings_store.h"
#include "support/gdi_count.h"
#include "support/screenshot.h"
#include "ui/drawing_resources.h"
#include "windows/list_paint.h"
#include "windows/window_placement.h"
#include "windows/task_window.h"
#include "windows/window_places.h"

namespace {

using TaskWindowTest = EditingTest;

// GetWindowRect answers in screen pixels. MapWindowPoints with a count of 2 takes the RECT as two
// points, top left and bottom right, and moves both into the task window's client area, so the
// result does not depend on where the window stands.
RECT clientRectOf(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, taskWindowControls().window, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The row number doubles as the task's type number. With no row selected the answer is LB_ERR,
// which the test of a type outside the six relies on.
LRESULT selectedType() {
  return SendMessageA(taskWindowControls().typeList, LB_GETCURSEL, 0, 0);
}

// The window as a user measures it, in client pixels, with the title height
// of 16: the field or button, and the label that stands one text line above
// it, aligned at its left edge.
const struct {
  // A pointer to member, not a handle: the handles exist only once the window is made, so each row
  // is resolved against the live controls when the test runs.
  HWND TaskWindowControls::*control;
  // Null for the buttons, which have no label above them; the layout test then skips the ink
  // check.
  const char* label;
  // Right and bottom are exclusive, as GetWindowRect gives them: {120, 36, 150, 52} is a field 30
  // wide and 16 high.
  RECT onScreen;
} kLayout[] = {
    {&TaskWindowControls::typeList, "Task Type", {5, 36, 105, 196}},
    {&TaskWindowControls::hourEdit, "Hour", {120, 36, 150, 52}},
    {&TaskWindowControls::minuteEdit, "Minute", {160, 36, 190, 52}},
    {&TaskWindowControls::dayEdit, "Day", {120, 68, 150, 84}},
    {&TaskWindowControls::monthEdit, "Month", {160, 68, 190, 84}},
    {&TaskWindowControls::yearEdit, "Year", {200, 68, 230, 84}},
    {&TaskWindowControls::programEdit, "Program", {120, 116, 210, 132}},
    {&TaskWindowControls::browseButton, nullptr, {210, 116, 230, 132}},
    {&TaskWindowControls::paramsEdit, "Params", {120, 148, 230, 164}},
    {&TaskWindowControls::textEdit, "Text", {120, 196, 230, 212}},
    {&TaskWindowControls::updateButton, nullptr, {5, 210, 55, 226}},
    {&TaskWindowControls::discardButton, nullptr, {60, 210, 110, 226}},
};

// Where a text drawn with the plug-in font at x = 0 has ink: its first
// column and its width.
struct Ink {
  // Stays -1 when no pixel matches, so missing ink cannot be mistaken for ink in column 0.
  int left = -1;
  int width = 0;
};

// Scans column by column from the left, counting only pixels of exactly the given colour. The
// width spans the first to the last inked column, gaps between letters included: ink from column 7
// to column 11 gives left 7 and width 11 - 7 + 1 = 5.
Ink inkOf(const Image& image, const RECT& area, COLORREF color) {
  Ink ink;
  for (int x = area.left; x < area.right; ++x)
    for (int y = area.top; y < area.bottom; ++y)
      if (image.colorAt(x, y) == color) {
        // Columns come in rising order, so the first match is the leftmost one and must not be
        // overwritten by later matches.
        if (ink.left < 0)
          ink.left = x;
        ink.width = x - ink.left + 1;
      }
  return ink;
}

// Draws the text white on black in an image of its own and measures it. The result holds the blank
// columns the font leaves before the first letter, so a caller can tell exactly where the ink must
// begin.
Ink referenceInk(const char* text) {
  const Image reference = paintedImage(120, kTitleHeight, [&](HDC dc) {
    RECT all{0, 0, 120, kTitleHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The spans can be compared only if both texts use the same font, so the plug-in's own is
    // selected before the text is drawn.
    SelectObject(dc, drawingResources().pluginFont.get());
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 0, 0, text, static_cast<int>(std::strlen(text)));
  });
  return inkOf(reference, RECT{0, 0, 120, kTitleHeight}, RGB(255, 255, 255));
}

// Checks the window before anything has filled it: style, size, control positions, label ink,
// first field contents and the entries of the type list.
TEST_F(TaskWindowTest, CreatedHiddenWithItsControlsUnderTheirLabels) {
  const TaskWindowControls& w = taskWindowControls();
  EXPECT_FALSE(isVisible(w.window));
  // WS_POPUP is the top bit, so it is negative in the LONG that GetWindowLongA returns; the cast
  // gives both sides of the comparison the same sign.
  EXPECT_EQ(GetWindowLongA(w.window, GWL_STYLE) & WS_POPUP, static_cast<LONG>(WS_POPUP));
  EXPECT_TRUE(GetWindowLongA(w.window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  RECT window;
  GetWindowRect(w.window, &window);
  EXPECT_EQ(window.left, taskWindowPlace().x);
  EXPECT_EQ(window.top, taskWindowPlace().y);
  EXPECT_EQ(window.right - window.left, 240);
  EXPECT_EQ(window.bottom - window.top, 230);

  // Without SWP_NOZORDER the topmost request takes effect, which lifts the window above ordinary
  // ones before its picture is taken. SWP_NOSIZE makes the two zeros for the size count for
  // nothing.
  SetWindowPos(w.window, HWND_TOPMOST, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(w.window, SW_SHOWNOACTIVATE);
  UpdateWindow(w.window);
  pumpMessages();
  const Image image = captureClient(w.window);
  ASSERT_EQ(image.width, 240);
  for (const auto& item : kLayout) {
    [&] {  // an ASSERT ends this row only
      const HWND control = w.*item.control;
      SCOPED_TRACE(item.label ? item.label : windowText(control));
      ASSERT_NE(control, nullptr);
      const RECT r = clientRectOf(control);
      EXPECT_EQ(r.left, item.onScreen.left);
      EXPECT_EQ(r.top, item.onScreen.top);
      EXPECT_EQ(r.right, item.onScreen.right);
      EXPECT_EQ(r.bottom, item.onScreen.bottom);
      if (!item.label)
        return;
      // The expected ink is measured from x = 0; the column where the field starts is added below.
      const Ink expected = referenceInk(item.label);
      ASSERT_GT(expected.width, 0);
      const int left = item.onScreen.left;
      // The strip is one text line high, directly above the field, and ends right after the last
      // expected ink column. For "Hour" it starts at x = 120 and runs from y = 36 - 16 = 20 to 36.
      // Ending there keeps the next label, "Minute" at x = 160, out of the measurement.
      const RECT band{left, item.onScreen.top - kTitleHeight, left + expected.left + expected.width,
                      item.onScreen.top};
      const Ink label = inkOf(image, band, kNormalText);
      EXPECT_EQ(label.left, left + expected.left);
      EXPECT_EQ(label.width, expected.width);
    }();
  }

  // "nic" is what a field holds until it is filled or typed into. The last test uses it to tell a
  // new window from a filled one.
  for (HWND edit : {w.hourEdit, w.minuteEdit, w.dayEdit, w.monthEdit, w.yearEdit, w.programEdit,
                    w.paramsEdit, w.textEdit})
    EXPECT_EQ(windowText(edit), "nic");
  // ES_NUMBER restricts typing only. Text set by the program passes, which is how "nic" and a
  // negative hour can stand in these fields.
  for (HWND number : {w.hourEdit, w.minuteEdit, w.dayEdit, w.monthEdit, w.yearEdit})
    EXPECT_TRUE(GetWindowLongA(number, GWL_STYLE) & ES_NUMBER);
  EXPECT_FALSE(GetWindowLongA(w.textEdit, GWL_STYLE) & ES_NUMBER);
  EXPECT_EQ(windowText(w.updateButton), "Update");
  EXPECT_EQ(windowText(w.discardButton), "Discard");
  EXPECT_EQ(windowText(w.browseButton), "...");

  // The entries in the order of the type numbers that tasks store.
  const char* const names[] = {"popup window", "run program", "logoff",
                               "restart",      "suspend",     "shutdown"};
  // An ASSERT, because the loop below reads six rows and needs them to exist.
  ASSERT_EQ(SendMessageA(w.typeList, LB_GETCOUNT, 0, 0), 6);
  for (int type = 0; type < 6; ++type) {
    SCOPED_TRACE(::testing::Message() << "type " << type);
    // LB_GETTEXT is not told the size of the buffer, so it must fit the longest entry: "popup
    // window" takes 12 characters and a terminator.
    char name[20] = {};
    SendMessageA(w.typeList, LB_GETTEXT, type, reinterpret_cast<LPARAM>(name));
    EXPECT_STREQ(name, names[type]);
  }
  EXPECT_EQ(selectedType(), 0);
  EXPECT_EQ(SendMessageA(w.typeList, LB_GETITEMHEIGHT, 0, 0), kTitleHeight);
}

// Values appear without leading zeros or padding: minute 5 is "5", not "05".
TEST_F(TaskWindowTest, FillShowsTheTaskAsPlainNumbers) {
  Task task = makeTask(true, Shutdown, 9, 5, 1, 12, 2031, "Call home");
  task.setProgram("C:\\tools\\run.exe");
  task.setParams("-q");
  // The second task has a negative hour, zeros and no text, to show that filling neither corrects
  // odd values nor leaves them blank.
  setTasks({task, makeTask(false, PopupWindow, -3, 0, 0, 0, 0)});
  TaskBook& book = taskBook();
  const TaskWindowControls& w = taskWindowControls();
  book.select(0);
  fillTaskWindow();
  // Compares a row number with a task type, which works because the rows stand in the order of the
  // type numbers.
  EXPECT_EQ(selectedType(), Shutdown);
  EXPECT_EQ(windowText(w.hourEdit), "9");
  EXPECT_EQ(windowText(w.minuteEdit), "5");
  EXPECT_EQ(windowText(w.dayEdit), "1");
  EXPECT_EQ(windowText(w.monthEdit), "12");
  EXPECT_EQ(windowText(w.yearEdit), "2031");
  EXPECT_EQ(windowText(w.programEdit), "C:\\tools\\run.exe");
  EXPECT_EQ(windowText(w.paramsEdit), "-q");
  EXPECT_EQ(windowText(w.textEdit), "Call home");
  EXPECT_FALSE(isVisible(w.window)) << "filling never shows";

  // The second fill must replace all that the first one left: the empty text has to clear "Call
  // home", and the year becomes "0" rather than an empty field.
  book.select(1);
  fillTaskWindow();
  EXPECT_EQ(windowText(w.hourEdit), "-3");
  EXPECT_EQ(windowText(w.yearEdit), "0");
  EXPECT_EQ(windowText(w.textEdit), "");
}

// Calls the commit directly, without the Update button, so the values are checked apart from
// hiding the window and from error handling.
TEST_F(TaskWindowTest, CommitConvertsLikeAtoiAndKeepsLongFieldsWhole) {
  setTasks({makeTask(true, PopupWindow, 1, 1, 1, 1, 2030)});
  TaskBook& book = taskBook();
  const TaskWindowControls& w = taskWindowControls();
  book.select(0);
  SendMessageA(w.typeList, LB_SETCURSEL, RunProgram, 0);
  // Each number field tries another case: leading zeros are dropped (7), text without digits and
  // empty text give 0, and "2040x" is read up to the letter (2040).
  setText(w.hourEdit, "0007");
  // Twelve digits would overflow a 32-bit number. The first nine are what arrives in the task,
  // 123456789, which fits.
  setText(w.minuteEdit, "123456789012");
  setText(w.dayEdit, "nic");
  setText(w.monthEdit, "");
  setText(w.yearEdit, "2040x");
  // Both long strings pass the 1024 mark. The text has 1023 characters followed by "kept", so a
  // buffer of 1024 with its terminator would lose exactly that ending.
  const std::string longText(1500, 'p');
  setText(w.programEdit, longText);
  setText(w.paramsEdit, "--all");
  setText(w.textEdit, std::string(1023, 't') + "kept");

  commitTaskWindow();

  const Task& task = book.tasks().at(0);
  // The task began as PopupWindow, so this value can only have come from the row selected above.
  EXPECT_EQ(task.type(), RunProgram);
  EXPECT_EQ(task.hour(), 7);
  EXPECT_EQ(task.minute(), 123456789);
  EXPECT_EQ(task.day(), 0);
  EXPECT_EQ(task.month(), 0);
  EXPECT_EQ(task.year(), 2040);
  EXPECT_EQ(std::string(task.program()), longText);
  EXPECT_STREQ(task.params(), "--all");
  EXPECT_EQ(std::string(task.text()), std::string(1023, 't') + "kept");
  EXPECT_TRUE(task.active()) << "the window never changes the active flag";
}

TEST_F(TaskWindowTest, TypeOutsideTheSixIsKeptUnlessOneIsPicked) {
  // Type 9 has no row in the list, so filling leaves no row selected.
  setTasks({makeTask(false, 9, 1, 1, 1, 1, 2030)});
  TaskBook& book = taskBook();
  const TaskWindowControls& w = taskWindowControls();
  book.select(0);
  fillTaskWindow();
  // With LB_ERR the commit has no type to store and must leave the 9 alone; storing the answer
  // itself would turn the type into -1.
  EXPECT_EQ(selectedType(), LB_ERR);
  commitTaskWindow();
  EXPECT_EQ(book.tasks().at(0).type(), 9);

  SendMessageA(w.typeList, LB_SETCURSEL, Logoff, 0);
  commitTaskWindow();
  EXPECT_EQ(book.tasks().at(0).type(), Logoff);
}

// Moving "first" from 8:00 to 10:00 puts it behind "second" at 9:00. The commit therefore reorders
// the list, and the selection has to go with the task from index 0 to index 1.
TEST_F(TaskWindowTest, UpdateCommitsOrdersHidesAndSaves) {
  setTasks({makeTask(true, PopupWindow, 8, 0, 1, 1, 2030, "first"),
            makeTask(true, PopupWindow, 9, 0, 1, 1, 2030, "second")});
  TaskBook& book = taskBook();
  const TaskWindowControls& w = taskWindowControls();
  book.select(0);
  fillTaskWindow();
  ShowWindow(w.window, SW_SHOWNOACTIVATE);
  // Gives the list a picture that is out of date after the edit; the check below expects the
  // commit to have dropped it.
  giveListAnImage();
  setText(w.hourEdit, "10");

  click(w.updateButton);

  EXPECT_EQ(book.selectedIndex(), 1);
  EXPECT_STREQ(book.tasks().at(1).text(), "first");
  EXPECT_EQ(book.tasks().at(1).hour(), 10);
  EXPECT_FALSE(isVisible(w.window));
  EXPECT_FALSE(listImageKept());
  EXPECT_EQ(savedTaskCount(), 2);
  // The key carries the position after ordering. The default of -1 would show that the key is not
  // in the file.
  EXPECT_EQ(ReadInt(taskFile_.c_str(), "Tickwarden.task[1].hour:", -1), 10);
}

// The redraw that a commit asks for fails once, after the save; then the
// windows follow the book again, as the plug-in's own hooks make them.
bool redrawFails = false;
void redrawFailingOnce() {
  if (redrawFails) {
    // Lowered before the throw, so that a later call, also one made while the failed step is being
    // put back, draws as usual.
    redrawFails = false;
    throw std::runtime_error("the list could not be drawn");
  }
  refreshList();
  followFilledTask();
}

TEST_F(TaskWindowTest, AFailedUpdatePutsBackTaskAndFileAndKeepsWhatWasTyped) {
  setTasks({makeTask(true, PopupWindow, 8, 0, 1, 1, 2030, "first"),
            makeTask(true, PopupWindow, 9, 0, 1, 1, 2030, "second")});
  TaskBook& book = taskBook();
  const TaskWindowControls& w = taskWindowControls();
  book.select(0);
  // The first of the three saves counted below. It also puts "first" into the file, the state that
  // the failed Update must return to.
  book.saveAsItStands();
  fillTaskWindow();
  ShowWindow(w.window, SW_SHOWNOACTIVATE);
  setText(w.textEdit, "renamed");
  // The failing hook is set only after the window is filled and shown, so that the click on Update
  // is what meets the fault.
  setBookHooks(BookHooks{redrawFailingOnce, hideTaskWindow});
  redrawFails = true;

  click(w.updateButton);

  ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
  EXPECT_EQ(fakeWorld().messageBoxes[0].text,
            "Tickwarden could not save the edited task: the list could not be drawn");
  EXPECT_EQ(fakeWorld().messageBoxes[0].caption, "Error");
  EXPECT_STREQ(book.tasks().at(0).text(), "first");
  EXPECT_EQ(book.selectedIndex(), 0);
  EXPECT_EQ(book.saves(), 3u) << "saved by Update, then again as it was";
  EXPECT_STREQ(ReadString(taskFile_.c_str(), "Tickwarden.task[0].text:", nullptr), "first");
  EXPECT_TRUE(isVisible(w.window));
  // The book went back to "first" but the field did not: the put-back must not refill the window,
  // or the user's typing would be lost.
  EXPECT_EQ(windowText(w.textEdit), "renamed");

  // Once the fault has passed, Update writes what was typed.
  click(w.updateButton);
  // Still the one box from the first click, so the second Update went through without an error.
  EXPECT_EQ(fakeWorld().messageBoxes.size(), 1u);
  EXPECT_STREQ(book.tasks().at(0).text(), "renamed");
  EXPECT_FALSE(isVisible(w.window));
  EXPECT_STREQ(ReadString(taskFile_.c_str(), "Tickwarden.task[0].text:", nullptr), "renamed");
}

// The list is saved as it stands; the window stays, with what was typed, and
// one box says that no task took it.
TEST_F(TaskWindowTest, UpdateWithoutATaskCommitsNothingButSavesAndSaysSo) {
  // No selection, the index just past the single task, and one far past it: none of them names a
  // task.
  for (int selected : {-1, 1, 5}) {
    SCOPED_TRACE(selected);
    DeleteSetting(taskFile_.c_str(), "*");
    setTasks({makeTask(true, Restart, 8, 0, 1, 1, 2030, "kept")});
    TaskBook& book = taskBook();
    const TaskWindowControls& w = taskWindowControls();
    book.select(selected);
    ShowWindow(w.window, SW_SHOWNOACTIVATE);
    setText(w.hourEdit, "23");
    setText(w.textEdit, "typed");
    // Empties the record of boxes, so that the single box expected below belongs to this round's
    // click.
    fakeWorld().messageBoxes.clear();

    click(w.updateButton);

    // Hour 23 and "typed" stood in the fields, so the old values show that the commit did not fall
    // back on the first task.
    EXPECT_EQ(book.tasks().at(0).hour(), 8);
    EXPECT_STREQ(book.tasks().at(0).text(), "kept");
    EXPECT_EQ(book.tasks().at(0).type(), Restart);
    EXPECT_TRUE(isVisible(w.window));
    EXPECT_EQ(windowText(w.textEdit), "typed");
    EXPECT_EQ(windowText(w.hourEdit), "23");
    ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
    EXPECT_EQ(fakeWorld().messageBoxes[0].caption, "Tickwarden");
    EXPECT_EQ(savedTaskCount(), 1);
  }
}

TEST_F(TaskWindowTest, DiscardAndEscapeHideAndKeepWhatWasTyped) {
  setTasks({makeTask(true, PopupWindow, 8, 0, 1, 1, 2030, "kept")});
  TaskBook& book = taskBook();
  const TaskWindowControls& w = taskWindowControls();
  book.select(0);
  fillTaskWindow();
  setText(w.textEdit, "typed");

  ShowWindow(w.window, SW_SHOWNOACTIVATE);
  click(w.discardButton);
  EXPECT_FALSE(isVisible(w.window));

  ShowWindow(w.window, SW_SHOWNOACTIVATE);
  // An ordinary character comes first, to show that the window hides for Escape and not for just
  // any key.
  SendMessageA(w.window, WM_CHAR, 'x', 0);
  EXPECT_TRUE(isVisible(w.window));
  SendMessageA(w.window, WM_CHAR, VK_ESCAPE, 0);
  EXPECT_FALSE(isVisible(w.window));

  EXPECT_EQ(windowText(w.textEdit), "typed");
  EXPECT_STREQ(book.tasks().at(0).text(), "kept");
  // -1 rather than 1: neither way of leaving the window wrote a task count to the file.
  EXPECT_EQ(savedTaskCount(), -1);
}

TEST_F(TaskWindowTest, BrowsePutsTheChosenFileIntoTheProgramField) {
  const TaskWindowControls& w = taskWindowControls();
  setText(w.programEdit, "before");
  // No file has been chosen in the fake world yet, so this first dialog ends as if the user had
  // cancelled it.
  click(w.browseButton);
  ASSERT_EQ(fakeWorld().openDialogs, 1);
  EXPECT_EQ(windowText(w.programEdit), "before") << "cancel changes nothing";

  const OPENFILENAMEA& request = fakeWorld().lastOpenRequest;
  EXPECT_EQ(request.hwndOwner, w.window);
  // The size counts the terminator, so a path of up to 1023 characters fits.
  EXPECT_EQ(request.nMaxFile, 1024u);
  EXPECT_EQ(request.Flags, static_cast<DWORD>(OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST));
  EXPECT_STREQ(request.lpstrFilter, "All Files (*.*)");
  // A dialog filter is a run of strings in pairs, description and pattern, parted by terminators.
  // The description has 15 characters and its terminator is the 16th, so the pattern begins at
  // offset 16.
  EXPECT_STREQ(request.lpstrFilter + 16, "*.*");
  EXPECT_EQ(request.lpstrTitle, nullptr);
  EXPECT_EQ(request.lpstrInitialDir, nullptr);

  fakeWorld().chosenFile = "C:\\Program Files\\tool.exe";
  click(w.browseButton);
  EXPECT_EQ(windowText(w.programEdit), "C:\\Program Files\\tool.exe");
}

TEST_F(TaskWindowTest, MovesAreRememberedForTheSettings) {
  const TaskWindowControls& w = taskWindowControls();
  // The negative y shows that the position is read as signed. Taken as an unsigned 16-bit word,
  // -12 would be remembered as 65524.
  SetWindowPos(w.window, nullptr, 321, -12, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(taskWindowPlace().x, 321);
  EXPECT_EQ(taskWindowPlace().y, -12);
}

TEST_F(TaskWindowTest, FieldsUseTheNormalStyleColours) {
  const TaskWindowControls& w = taskWindowControls();
  HDC dc = CreateCompatibleDC(nullptr);
  for (UINT message : {WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX}) {
    SCOPED_TRACE(message == WM_CTLCOLOREDIT ? "edit" : "list box");
    // A colour and a mode that differ from the expected ones, so a handler that sets nothing
    // cannot pass.
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, OPAQUE);
    // Both messages carry the hour field's handle, the list box one too. The reply is the brush
    // for the background, while the text colour and the mode are set in the device context itself.
    const LRESULT brush = SendMessageA(w.window, message, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(w.hourEdit));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), drawingResources().normalFillBrush.get());
    EXPECT_EQ(GetTextColor(dc), kNormalText);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  }
  DeleteDC(dc);
}

// Samples single pixels where a plain fill is expected and counts pixels where text is expected,
// so the test does not depend on the exact shape of the letters.
TEST_F(TaskWindowTest, PaintsTitleLabelsAndStyledControls) {
  setTasks({makeTask(false, Restart, 8, 0, 1, 1, 2030, "hello")});
  TaskBook& book = taskBook();
  const TaskWindowControls& w = taskWindowControls();
  book.select(0);
  fillTaskWindow();
  SetWindowPos(w.window, HWND_TOPMOST, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(w.window, SW_SHOWNOACTIVATE);
  UpdateWindow(w.window);
  pumpMessages();
  ASSERT_TRUE(w.image) << "the first paint builds the image";

  const Image image = captureClient(w.window);
  saveArtifact(image, "task_definition_window");
  ASSERT_EQ(image.width, 240);
  ASSERT_EQ(image.height, 230);
  EXPECT_EQ(image.colorAt(0, 0), kNormalFill);
  EXPECT_EQ(image.colorAt(3, 3), kSelectedFill) << "title band";
  EXPECT_EQ(image.colorAt(238, 8), kNormalFill) << "right of the band";
  // The title is written in the band in the selected text colour.
  int titleText = 0;
  // The loops keep to the inside of the title line, and each pixel of exactly the selected text
  // colour adds one.
  for (int y = 2; y < kTitleHeight; ++y)
    for (int x = 2; x < 238; ++x)
      titleText += image.colorAt(x, y) == kSelectedText;
  EXPECT_GT(titleText, 20);
  // A label ("Task Type" at 5, 20) in the normal text colour.
  int labelText = 0;
  for (int y = 20; y < 20 + kTitleHeight; ++y)
    for (int x = 5; x < 60; ++x)
      labelText += image.colorAt(x, y) == kNormalText;
  EXPECT_GT(labelText, 10);
  // The selected type entry "restart" (row 3) is drawn in the selected style.
  const int typeTop = kTitleHeight + 20;
  EXPECT_EQ(image.colorAt(90, typeTop + 3 * kTitleHeight + 1), kSelectedFill);
  EXPECT_EQ(image.colorAt(90, typeTop + 1 * kTitleHeight + 1), kNormalFill);
  // The text field shows the normal fill behind its text.
  EXPECT_EQ(image.colorAt(228, 11 * kTitleHeight + 22), kNormalFill);
}

TEST_F(TaskWindowTest, RepaintsAfterRefreshLeakNoGdiObjects) {
  const TaskWindowControls& w = taskWindowControls();
  ShowWindow(w.window, SW_SHOWNOACTIVATE);
  // A refresh drops the image and the next paint builds a new one, so each cycle replaces the
  // image once.
  auto cycle = [&] {
    refreshAllWindows();
    EXPECT_FALSE(w.image);
    UpdateWindow(w.window);
    pumpMessages();
  };
  // One cycle runs before the count, so that objects made once on first use are not taken for a
  // leak. Both counts are then taken with an image in place.
  cycle();
  const int before = liveGdiObjects();
  for (int i = 0; i < 20; ++i)
    cycle();
  EXPECT_TRUE(w.image);
  EXPECT_EQ(liveGdiObjects(), before);
}

// Every control is made with an ID of its own, and a notice names its
// control by that ID alone, whatever handle comes with it.
TEST_F(TaskWindowTest, NoticesAreToldApartByTheControlsIds) {
  const TaskWindowControls& w = taskWindowControls();
  // A set drops duplicates: two controls sharing an ID would leave fewer than the 13 entries
  // expected below.
  std::set<int> ids;
  for (HWND control : {w.typeList, w.hourEdit, w.minuteEdit, w.dayEdit, w.monthEdit, w.yearEdit,
                       w.programEdit, w.paramsEdit, w.textEdit, w.browseButton, w.updateButton,
                       w.discardButton, w.repeatButton}) {
    EXPECT_NE(GetDlgCtrlID(control), 0) << windowText(control);
    ids.insert(GetDlgCtrlID(control));
  }
  EXPECT_EQ(ids.size(), 13u);

  setTasks({makeTask(true, PopupWindow, 8, 0, 1, 1, 2030, "kept")});
  taskBook().select(0);
  fillTaskWindow();
  ShowWindow(w.window, SW_SHOWNOACTIVATE);
  // Sends the ID and the notice packed into one parameter, with a handle chosen separately, so
  // that the two can contradict each other.
  const auto notify = [&](HWND control, WORD notice, HWND handle) {
    SendMessageA(w.window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), notice),
                 reinterpret_cast<LPARAM>(handle));
  };
  // A change notice makes the field its ID names the user's: it no longer
  // follows the task; a field that no notice named does.
  notify(w.hourEdit, EN_CHANGE, w.minuteEdit);
  dispatch("@Tickwarden.task.time&date.hour 7");
  dispatch("@Tickwarden.task.time&date.minute 41");
  // The task now has hour 7, but the field keeps 8 because the notice made it the user's. Had the
  // handle counted, the minute field would have stopped following instead.
  EXPECT_EQ(windowText(w.hourEdit), "8");
  EXPECT_EQ(windowText(w.minuteEdit), "41");

  // A click with an ID that names no control does nothing.
  for (WORD id : {0, 9999})
    SendMessageA(w.window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(w.updateButton));
  EXPECT_TRUE(isVisible(w.window));
  notify(w.repeatButton, BN_CLICKED, nullptr);
  EXPECT_EQ(windowText(w.repeatButton), "daily");
  // The ID says Discard and the handle says Update. An update would have written the field's 8
  // over the task's hour 7, which is how the check below tells the two apart.
  notify(w.discardButton, BN_CLICKED, w.updateButton);
  EXPECT_FALSE(isVisible(w.window));
  EXPECT_EQ(taskBook().tasks().at(0).hour(), 7) << "discarded, not updated";
  EXPECT_TRUE(fakeWorld().messageBoxes.empty());
}

// WM_DRAWITEM draws what the layout says of the control that its ID names:
// a styled button, a type entry, or nothing for an edit field.
TEST_F(TaskWindowTest, ADrawIsTheOneOfTheControlThatItsIdNames) {
  const TaskWindowControls& w = taskWindowControls();
  // The black that the image is filled with before the message is sent; finding it afterwards
  // means that nothing was drawn there.
  constexpr COLORREF kUntouched = RGB(0, 0, 0);
  const struct {
    const char* name;
    HWND control;
    UINT type;
    UINT entry;
    UINT state;
    COLORREF fill;
  } cases[] = {
      {"Update", w.updateButton, ODT_BUTTON, 0, 0, kNormalFill},
      {"Discard pressed", w.discardButton, ODT_BUTTON, 0, ODS_SELECTED, kSelectedFill},
      {"selected type entry", w.typeList, ODT_LISTBOX, 3, ODS_SELECTED, kSelectedFill},
      {"type entry", w.typeList, ODT_LISTBOX, 1, 0, kNormalFill},
      {"hour field, though called a button", w.hourEdit, ODT_BUTTON, 0, 0, kUntouched},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Image drawn = paintedImage(100, kTitleHeight, [&](HDC dc) {
      RECT all{0, 0, 100, kTitleHeight};
      FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      // Zeroed first, then filled in by hand as the system would for an owner-drawn control. The
      // ID goes into both the structure and the message's first parameter.
      DRAWITEMSTRUCT item{};
      item.CtlType = c.type;
      item.CtlID = static_cast<UINT>(GetDlgCtrlID(c.control));
      item.itemID = c.entry;
      item.itemState = c.state;
      item.hwndItem = c.control;
      item.hDC = dc;
      item.rcItem = all;
      SendMessageA(w.window, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    });
    ASSERT_EQ(drawn.width, 100);
    // Near the upper right corner, away from the text at the left, so that the pixel shows the
    // fill.
    EXPECT_EQ(drawn.colorAt(97, 1), c.fill);
  }
}

// Takes the place of the system's file dialog and throws, so the failure happens in the middle of
// the Browse click.
BOOL WINAPI failingOpenDialog(OPENFILENAMEA*) {
  throw std::runtime_error("the dialog could not be shown");
}

TEST_F(TaskWindowTest, AFailedBrowseNamesItsStepAndKeepsTheProgram) {
  const TaskWindowControls& w = taskWindowControls();
  ShowWindow(w.window, SW_SHOWNOACTIVATE);
  setText(w.programEdit, "before");
  platform().getOpenFileName = failingOpenDialog;
  click(w.browseButton);
  ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
  // The text is made of the step's name, "choose the program", and the message of the exception.
  EXPECT_EQ(fakeWorld().messageBoxes[0].text,
            "Tickwarden could not choose the program: the dialog could not be shown");
  EXPECT_EQ(windowText(w.programEdit), "before");
  EXPECT_TRUE(isVisible(w.window));
  click(w.discardButton);
  EXPECT_FALSE(isVisible(w.window)) << "the window goes on";
}

// The controls, the image and the task that the fields follow live on the
// window: it takes them along when destroyed, and a new window starts afresh.
TEST_F(TaskWindowTest, ItsStateGoesWithTheWindowAndANewOneStartsAfresh) {
  setTasks({makeTask(true, PopupWindow, 8, 0, 1, 1, 2030, "first")});
  taskBook().select(0);
  fillTaskWindow();
  // Copied before the window is destroyed, since the controls are emptied then and the test still
  // has to ask about the old handle.
  const HWND first = taskWindowControls().window;
  ShowWindow(first, SW_SHOWNOACTIVATE);
  UpdateWindow(first);
  ASSERT_TRUE(taskWindowControls().image);

  destroyTaskWindow();
  EXPECT_FALSE(IsWindow(first));
  const TaskWindowControls& none = taskWindowControls();
  EXPECT_EQ(none.window, nullptr);
  EXPECT_EQ(none.typeList, nullptr);
  EXPECT_EQ(none.textEdit, nullptr);
  EXPECT_FALSE(none.image);
  // Without a window, its functions leave the task alone.
  fillTaskWindow();
  // A commit that went ahead without fields would have nothing to read and could overwrite the
  // task, so the text and the hour are checked after these calls.
  commitTaskWindow();
  followFilledTask();
  showTaskWindow();
  hideTaskWindow();
  refreshTaskWindow();
  placeTaskWindow(nullptr);
  EXPECT_STREQ(taskBook().tasks().at(0).text(), "first");
  EXPECT_EQ(taskBook().tasks().at(0).hour(), 8);

  ASSERT_TRUE(createTaskWindow());
  const TaskWindowControls& w = taskWindowControls();
  EXPECT_NE(w.window, nullptr);
  EXPECT_EQ(windowText(w.textEdit), "nic");
  // Changes the selected task in the book. The new window was made but not filled, so its field
  // must stay as it is.
  dispatch("@Tickwarden.task.text renamed");
  EXPECT_EQ(windowText(w.textEdit), "nic") << "never filled, it follows no task";

  // Each window's image and controls go with it.
  const auto cycle = [] {
    destroyTaskWindow();
    ASSERT_TRUE(createTaskWindow());
    ShowWindow(taskWindowControls().window, SW_SHOWNOACTIVATE);
    UpdateWindow(taskWindowControls().window);
    pumpMessages();
    ASSERT_TRUE(taskWindowControls().image);
  };
  // The first cycle sets the baseline. Each count is taken with one painted window open, so an
  // object left behind by any of the ten cycles that follow would raise the second count.
  cycle();
  const int before = liveGdiObjects();
  for (int i = 0; i < 10; ++i)
    cycle();
  EXPECT_EQ(liveGdiObjects(), before);
}

}  // namespace
