#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "plugin_editing/editing_fixture.h"
#include "plugin_state.h"
#include "support/gdi_count.h"
#include "support/screenshot.h"
#include "windows/list_window.h"
#include "windows/task_window.h"

namespace {

using TaskWindowTest = EditingTest;

RECT clientRectOf(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, pluginState().taskWindow, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

LRESULT selectedType() {
  return SendMessageA(pluginState().typeList, LB_GETCURSEL, 0, 0);
}

// The window as a user measures it, in client pixels, with the title height
// of 16: the field or button, and the label that stands one text line above
// it, aligned at its left edge.
const struct {
  HWND PluginState::*control;
  const char* label;
  RECT onScreen;
} kLayout[] = {
    {&PluginState::typeList, "Task Type", {5, 36, 105, 196}},
    {&PluginState::hourEdit, "Hour", {120, 36, 150, 52}},
    {&PluginState::minuteEdit, "Minute", {160, 36, 190, 52}},
    {&PluginState::dayEdit, "Day", {120, 68, 150, 84}},
    {&PluginState::monthEdit, "Month", {160, 68, 190, 84}},
    {&PluginState::yearEdit, "Year", {200, 68, 230, 84}},
    {&PluginState::programEdit, "Program", {120, 116, 210, 132}},
    {&PluginState::browseButton, nullptr, {210, 116, 230, 132}},
    {&PluginState::paramsEdit, "Params", {120, 148, 230, 164}},
    {&PluginState::textEdit, "Text", {120, 196, 230, 212}},
    {&PluginState::updateButton, nullptr, {5, 210, 55, 226}},
    {&PluginState::discardButton, nullptr, {60, 210, 110, 226}},
};

// Where a text drawn with the plug-in font at x = 0 has ink: its first
// column and its width.
struct Ink {
  int left = -1;
  int width = 0;
};

Ink inkOf(const Image& image, const RECT& area, COLORREF color) {
  Ink ink;
  for (int x = area.left; x < area.right; ++x)
    for (int y = area.top; y < area.bottom; ++y)
      if (image.colorAt(x, y) == color) {
        if (ink.left < 0)
          ink.left = x;
        ink.width = x - ink.left + 1;
      }
  return ink;
}

Ink referenceInk(const char* text) {
  const Image reference = paintedImage(120, kTitleHeight, [&](HDC dc) {
    RECT all{0, 0, 120, kTitleHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectObject(dc, pluginState().pluginFont.get());
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 0, 0, text, static_cast<int>(std::strlen(text)));
  });
  return inkOf(reference, RECT{0, 0, 120, kTitleHeight}, RGB(255, 255, 255));
}

TEST_F(TaskWindowTest, CreatedHiddenWithItsControlsUnderTheirLabels) {
  PluginState& s = pluginState();
  EXPECT_FALSE(isVisible(s.taskWindow));
  EXPECT_EQ(GetWindowLongA(s.taskWindow, GWL_STYLE) & WS_POPUP, static_cast<LONG>(WS_POPUP));
  EXPECT_TRUE(GetWindowLongA(s.taskWindow, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  RECT window;
  GetWindowRect(s.taskWindow, &window);
  EXPECT_EQ(window.left, s.settings.taskWindowX);
  EXPECT_EQ(window.top, s.settings.taskWindowY);
  EXPECT_EQ(window.right - window.left, 240);
  EXPECT_EQ(window.bottom - window.top, 230);

  SetWindowPos(s.taskWindow, HWND_TOPMOST, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(s.taskWindow, SW_SHOWNOACTIVATE);
  UpdateWindow(s.taskWindow);
  pumpMessages();
  const Image image = captureClient(s.taskWindow);
  ASSERT_EQ(image.width, 240);
  for (const auto& item : kLayout) {
    const HWND control = s.*item.control;
    SCOPED_TRACE(item.label ? item.label : windowText(control));
    ASSERT_NE(control, nullptr);
    const RECT r = clientRectOf(control);
    EXPECT_EQ(r.left, item.onScreen.left);
    EXPECT_EQ(r.top, item.onScreen.top);
    EXPECT_EQ(r.right, item.onScreen.right);
    EXPECT_EQ(r.bottom, item.onScreen.bottom);
    if (!item.label)
      continue;
    const Ink expected = referenceInk(item.label);
    ASSERT_GT(expected.width, 0);
    const int left = item.onScreen.left;
    const RECT band{left, item.onScreen.top - kTitleHeight, left + expected.left + expected.width,
                    item.onScreen.top};
    const Ink label = inkOf(image, band, kNormalText);
    EXPECT_EQ(label.left, left + expected.left);
    EXPECT_EQ(label.width, expected.width);
  }

  for (HWND edit : {s.hourEdit, s.minuteEdit, s.dayEdit, s.monthEdit, s.yearEdit, s.programEdit,
                    s.paramsEdit, s.textEdit})
    EXPECT_EQ(windowText(edit), "nic");
  for (HWND number : {s.hourEdit, s.minuteEdit, s.dayEdit, s.monthEdit, s.yearEdit})
    EXPECT_TRUE(GetWindowLongA(number, GWL_STYLE) & ES_NUMBER);
  EXPECT_FALSE(GetWindowLongA(s.textEdit, GWL_STYLE) & ES_NUMBER);
  EXPECT_EQ(windowText(s.updateButton), "Update");
  EXPECT_EQ(windowText(s.discardButton), "Discard");
  EXPECT_EQ(windowText(s.browseButton), "...");

  // The entries in the order of the type numbers that tasks store.
  const char* const names[] = {"popup window", "run program", "logoff",
                               "restart",      "suspend",     "shutdown"};
  ASSERT_EQ(SendMessageA(s.typeList, LB_GETCOUNT, 0, 0), 6);
  for (int type = 0; type < 6; ++type) {
    char name[20] = {};
    SendMessageA(s.typeList, LB_GETTEXT, type, reinterpret_cast<LPARAM>(name));
    EXPECT_STREQ(name, names[type]);
  }
  EXPECT_EQ(selectedType(), 0);
  EXPECT_EQ(SendMessageA(s.typeList, LB_GETITEMHEIGHT, 0, 0), kTitleHeight);
}

TEST_F(TaskWindowTest, FillShowsTheTaskAsPlainNumbers) {
  Task task = makeTask(true, Shutdown, 9, 5, 1, 12, 2031, "Call home");
  task.setProgram("C:\\tools\\run.exe");
  task.setParams("-q");
  setTasks({task, makeTask(false, PopupWindow, -3, 0, 0, 0, 0)});
  const PluginState& s = pluginState();
  pluginState().selectedIndex = 0;
  fillTaskWindow();
  EXPECT_EQ(selectedType(), Shutdown);
  EXPECT_EQ(windowText(s.hourEdit), "9");
  EXPECT_EQ(windowText(s.minuteEdit), "5");
  EXPECT_EQ(windowText(s.dayEdit), "1");
  EXPECT_EQ(windowText(s.monthEdit), "12");
  EXPECT_EQ(windowText(s.yearEdit), "2031");
  EXPECT_EQ(windowText(s.programEdit), "C:\\tools\\run.exe");
  EXPECT_EQ(windowText(s.paramsEdit), "-q");
  EXPECT_EQ(windowText(s.textEdit), "Call home");
  EXPECT_FALSE(isVisible(s.taskWindow)) << "filling never shows";

  pluginState().selectedIndex = 1;
  fillTaskWindow();
  EXPECT_EQ(windowText(s.hourEdit), "-3");
  EXPECT_EQ(windowText(s.yearEdit), "0");
  EXPECT_EQ(windowText(s.textEdit), "");
}

TEST_F(TaskWindowTest, CommitConvertsLikeAtoiAndCutsLongFields) {
  setTasks({makeTask(true, PopupWindow, 1, 1, 1, 1, 2030)});
  PluginState& s = pluginState();
  s.selectedIndex = 0;
  SendMessageA(s.typeList, LB_SETCURSEL, RunProgram, 0);
  setText(s.hourEdit, "0007");
  setText(s.minuteEdit, "123456789012");
  setText(s.dayEdit, "nic");
  setText(s.monthEdit, "");
  setText(s.yearEdit, "2040x");
  const std::string longText(1500, 'p');
  setText(s.programEdit, longText);
  setText(s.paramsEdit, "--all");
  setText(s.textEdit, std::string(1023, 't') + "cut");

  commitTaskWindow();

  const Task& task = s.tasks.at(0);
  EXPECT_EQ(task.type(), RunProgram);
  EXPECT_EQ(task.hour(), 7);
  EXPECT_EQ(task.minute(), 123456789);
  EXPECT_EQ(task.day(), 0);
  EXPECT_EQ(task.month(), 0);
  EXPECT_EQ(task.year(), 2040);
  EXPECT_EQ(std::string(task.program()), longText.substr(0, 1023));
  EXPECT_STREQ(task.params(), "--all");
  EXPECT_EQ(std::string(task.text()), std::string(1023, 't'));
  EXPECT_TRUE(task.active()) << "the window never changes the active flag";
}

TEST_F(TaskWindowTest, TypeOutsideTheSixIsKeptUnlessOneIsPicked) {
  setTasks({makeTask(false, 9, 1, 1, 1, 1, 2030)});
  PluginState& s = pluginState();
  s.selectedIndex = 0;
  fillTaskWindow();
  EXPECT_EQ(selectedType(), LB_ERR);
  commitTaskWindow();
  EXPECT_EQ(s.tasks.at(0).type(), 9);

  SendMessageA(s.typeList, LB_SETCURSEL, Logoff, 0);
  commitTaskWindow();
  EXPECT_EQ(s.tasks.at(0).type(), Logoff);
}

TEST_F(TaskWindowTest, UpdateCommitsOrdersHidesAndSaves) {
  setTasks({makeTask(true, PopupWindow, 8, 0, 1, 1, 2030, "first"),
            makeTask(true, PopupWindow, 9, 0, 1, 1, 2030, "second")});
  PluginState& s = pluginState();
  s.selectedIndex = 0;
  fillTaskWindow();
  ShowWindow(s.taskWindow, SW_SHOWNOACTIVATE);
  giveListAnImage();
  setText(s.hourEdit, "10");

  click(s.updateButton);

  EXPECT_EQ(s.selectedIndex, 1);
  EXPECT_STREQ(s.tasks.at(1).text(), "first");
  EXPECT_EQ(s.tasks.at(1).hour(), 10);
  EXPECT_FALSE(isVisible(s.taskWindow));
  EXPECT_FALSE(listImageKept());
  EXPECT_EQ(savedTaskCount(), 2);
  EXPECT_EQ(ReadInt(taskFile_.c_str(), "Tickwarden.task[1].hour:", -1), 10);
}

TEST_F(TaskWindowTest, UpdateWithoutATaskCommitsNothingButSaves) {
  for (int selected : {-1, 1, 5}) {
    SCOPED_TRACE(selected);
    DeleteSetting(taskFile_.c_str(), "*");
    setTasks({makeTask(true, Restart, 8, 0, 1, 1, 2030, "kept")});
    PluginState& s = pluginState();
    s.selectedIndex = selected;
    ShowWindow(s.taskWindow, SW_SHOWNOACTIVATE);
    setText(s.hourEdit, "23");
    setText(s.textEdit, "typed");

    click(s.updateButton);

    EXPECT_EQ(s.tasks.at(0).hour(), 8);
    EXPECT_STREQ(s.tasks.at(0).text(), "kept");
    EXPECT_EQ(s.tasks.at(0).type(), Restart);
    EXPECT_FALSE(isVisible(s.taskWindow));
    EXPECT_EQ(savedTaskCount(), 1);
  }
}

TEST_F(TaskWindowTest, DiscardAndEscapeHideAndKeepWhatWasTyped) {
  setTasks({makeTask(true, PopupWindow, 8, 0, 1, 1, 2030, "kept")});
  PluginState& s = pluginState();
  s.selectedIndex = 0;
  fillTaskWindow();
  setText(s.textEdit, "typed");

  ShowWindow(s.taskWindow, SW_SHOWNOACTIVATE);
  click(s.discardButton);
  EXPECT_FALSE(isVisible(s.taskWindow));

  ShowWindow(s.taskWindow, SW_SHOWNOACTIVATE);
  SendMessageA(s.taskWindow, WM_CHAR, 'x', 0);
  EXPECT_TRUE(isVisible(s.taskWindow));
  SendMessageA(s.taskWindow, WM_CHAR, VK_ESCAPE, 0);
  EXPECT_FALSE(isVisible(s.taskWindow));

  EXPECT_EQ(windowText(s.textEdit), "typed");
  EXPECT_STREQ(s.tasks.at(0).text(), "kept");
  EXPECT_EQ(savedTaskCount(), -1);
}

TEST_F(TaskWindowTest, BrowsePutsTheChosenFileIntoTheProgramField) {
  PluginState& s = pluginState();
  setText(s.programEdit, "before");
  click(s.browseButton);
  ASSERT_EQ(fakeWorld().openDialogs, 1);
  EXPECT_EQ(windowText(s.programEdit), "before") << "cancel changes nothing";

  const OPENFILENAMEA& request = fakeWorld().lastOpenRequest;
  EXPECT_EQ(request.hwndOwner, s.taskWindow);
  EXPECT_EQ(request.nMaxFile, 1024u);
  EXPECT_EQ(request.Flags, static_cast<DWORD>(OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST));
  EXPECT_STREQ(request.lpstrFilter, "All Files (*.*)");
  EXPECT_STREQ(request.lpstrFilter + 16, "*.*");
  EXPECT_EQ(request.lpstrTitle, nullptr);
  EXPECT_EQ(request.lpstrInitialDir, nullptr);

  fakeWorld().chosenFile = "C:\\Program Files\\tool.exe";
  click(s.browseButton);
  EXPECT_EQ(windowText(s.programEdit), "C:\\Program Files\\tool.exe");
}

TEST_F(TaskWindowTest, MovesAreRememberedForTheSettings) {
  PluginState& s = pluginState();
  SetWindowPos(s.taskWindow, nullptr, 321, -12, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(s.settings.taskWindowX, 321);
  EXPECT_EQ(s.settings.taskWindowY, -12);
}

TEST_F(TaskWindowTest, FieldsUseTheNormalStyleColours) {
  const PluginState& s = pluginState();
  HDC dc = CreateCompatibleDC(nullptr);
  for (UINT message : {WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX}) {
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, OPAQUE);
    const LRESULT brush = SendMessageA(s.taskWindow, message, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(s.hourEdit));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), s.normalFillBrush.get());
    EXPECT_EQ(GetTextColor(dc), kNormalText);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  }
  DeleteDC(dc);
}

TEST_F(TaskWindowTest, PaintsTitleLabelsAndStyledControls) {
  setTasks({makeTask(false, Restart, 8, 0, 1, 1, 2030, "hello")});
  PluginState& s = pluginState();
  s.selectedIndex = 0;
  fillTaskWindow();
  SetWindowPos(s.taskWindow, HWND_TOPMOST, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(s.taskWindow, SW_SHOWNOACTIVATE);
  UpdateWindow(s.taskWindow);
  pumpMessages();
  ASSERT_TRUE(s.taskWindowImage) << "the first paint builds the image";

  const Image image = captureClient(s.taskWindow);
  saveArtifact(image, "task_definition_window");
  ASSERT_EQ(image.width, 240);
  ASSERT_EQ(image.height, 230);
  EXPECT_EQ(image.colorAt(0, 0), kNormalFill);
  EXPECT_EQ(image.colorAt(3, 3), kSelectedFill) << "title band";
  EXPECT_EQ(image.colorAt(238, 8), kNormalFill) << "right of the band";
  // The title is written in the band in the selected text colour.
  int titleText = 0;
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
  PluginState& s = pluginState();
  ShowWindow(s.taskWindow, SW_SHOWNOACTIVATE);
  auto cycle = [&] {
    refreshAllWindows();
    EXPECT_FALSE(s.taskWindowImage);
    UpdateWindow(s.taskWindow);
    pumpMessages();
  };
  cycle();
  const int before = liveGdiObjects();
  for (int i = 0; i < 20; ++i)
    cycle();
  EXPECT_TRUE(s.taskWindowImage);
  EXPECT_EQ(liveGdiObjects(), before);
}

}  // namespace
