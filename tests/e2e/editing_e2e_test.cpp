/*
 * Drives the host through one complete editing session: create a task, fill in its window, save
 * it, activate it and open the context menu. Input goes to the host's windows as messages, and
 * results are checked in two ways, by counting coloured pixels in captures and by reading the task
 * file. The steps build on each other, since the double-click and the menu need the row that the
 * saved task produces. Positions and style are written before the host starts, so that the pixel
 * checks have known colours and the pointer a known target.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "e2e/host_process.h"
#include "host_api.h"
#include "settings/settings_store.h"
#include "support/screenshot.h"

namespace {

// These four must match the colours in kStyle: RGB(0x40, 0x20, 0x30) is its #402030. The checks
// compare exact values, so a change in one place needs the same change in the other.
constexpr COLORREF kNormalFill = RGB(0x40, 0x20, 0x30);
constexpr COLORREF kNormalText = RGB(0xC0, 0xF0, 0xF0);
constexpr COLORREF kSelectedFill = RGB(0x40, 0x80, 0x00);
constexpr COLORREF kSelectedText = RGB(0xFF, 0xFF, 0xFF);

// Solid items, so that every pixel of a band has the item's colour.
const char kStyle[] =
    "normal.gradient: solid\r\n"
    "normal.color: #402030\r\n"
    "normal.textColor: #C0F0F0\r\n"
    "normal.borderWidth: 0\r\n"
    "normal.fontHeight: 12\r\n"
    "selected.gradient: solid\r\n"
    "selected.color: #408000\r\n"
    "selected.textColor: #FFFFFF\r\n"
    "selected.borderWidth: 0\r\n";

constexpr int kListX = 600;
constexpr int kListY = 100;
constexpr int kTaskWindowX = 300;
constexpr int kTaskWindowY = 200;
// A point inside the first row: the default margins are 10 pixels.
constexpr int kFirstRowX = 30;
constexpr int kFirstRowY = 14;

// The handles stay null, and the list short, when a control is not found; the test asserts on them
// before using them.
struct Controls {
  std::vector<HWND> edits;  // hour, minute, day, month, year, program, params, text
  HWND typeList = nullptr;
  HWND updateButton = nullptr;
};

// The fields in reading order, which is the order they were made in.
Controls findControls(HWND window) {
  Controls found;
  // Passing the previous child asks for the next sibling, and null ends the loop. Only direct
  // children are visited.
  for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
       child = FindWindowExA(window, child, nullptr, nullptr)) {
    char className[32] = {};
    GetClassNameA(child, className, sizeof className);
    // Compared without regard to case, because the system's own spelling is "Edit", "ListBox" and
    // "Button".
    if (lstrcmpiA(className, "EDIT") == 0)
      found.edits.push_back(child);
    else if (lstrcmpiA(className, "LISTBOX") == 0)
      found.typeList = child;
    else if (lstrcmpiA(className, "BUTTON") == 0 && windowText(child) == "Update")
      found.updateButton = child;
  }
  // The test addresses the fields by index, so the order must come from their positions and not
  // from the enumeration.
  sortInReadingOrder(window, found.edits);
  return found;
}

TEST(EditingEndToEnd, NewTaskTypedUpdatedAndActivated) {
  HostProcess host("editing");
  host.writeStyle(kStyle);
  const std::string settingsFile = host.settingsFile();
  const char* settings = settingsFile.c_str();
  WriteInt(settings, "Tickwarden.x:", kListX);
  WriteInt(settings, "Tickwarden.y:", kListY);
  WriteInt(settings, "Tickwarden.taskWindow.x:", kTaskWindowX);
  WriteInt(settings, "Tickwarden.taskWindow.y:", kTaskWindowY);
  // The host is another process and reads the files from disk, so the values must be written out
  // before it starts.
  ASSERT_TRUE(flushSettings());
  ASSERT_TRUE(host.start());

  const HWND list = host.waitForWindow("TickwardenClass", nullptr, kHostAnswerMs);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(host.exec("@Tickwarden.task.new"), 0u);
  const HWND window = host.waitForWindow("TickwardenTaskWindowClass", nullptr, kHostAnswerMs, true);
  ASSERT_NE(window, nullptr) << "the new task opens the task definition window";

  const Controls controls = findControls(window);
  ASSERT_EQ(controls.edits.size(), 8u);
  ASSERT_NE(controls.typeList, nullptr);
  ASSERT_NE(controls.updateButton, nullptr);
  // The first field starts 20 pixels below the title band, so a top of 38 means a title height of
  // 18. The regions checked below are computed from this height.
  const int titleHeight = clientRect(window, controls.edits[0]).top - 20;

  // Letters are filtered out of the number fields as they are typed.
  type(controls.edits[0], "1h7");
  type(controls.edits[1], "45");
  type(controls.edits[2], "24");
  type(controls.edits[3], "12");
  type(controls.edits[4], "2030");
  type(controls.edits[5], "C:\\windows\\notepad.exe");
  type(controls.edits[6], "readme.txt");
  type(controls.edits[7], "Water the plants");
  // Setting the selection by message sends the parent no LBN_SELCHANGE, so the choice has to be
  // picked up from the list itself. Index 1 is the type expected in the file later.
  SendMessageA(controls.typeList, LB_SETCURSEL, 1, 0);  // run program
  EXPECT_EQ(windowText(controls.edits[0]), "17");
  const Image editor = capturePainted(window);
  savePicture(editor, "task_definition_window");
  ASSERT_EQ(editor.width, 240);
  ASSERT_EQ(editor.height, 230);
  EXPECT_EQ(editor.colorAt(3, 3), kSelectedFill) << "title band";
  EXPECT_GT(editor.countIn({2, 2, 238, titleHeight}, kSelectedText), 20) << "title text";
  EXPECT_EQ(editor.colorAt(1, 120), kNormalFill) << "background";
  EXPECT_GT(editor.countIn({5, 20, 100, 20 + titleHeight}, kNormalText), 10) << "label";
  // The second list entry, one title height below the first field's top: with a height of 18 it
  // spans 56 to 74, or 1800 pixels, of which more than 500 must have the selection colour.
  const RECT runProgramEntry = {5, 2 * titleHeight + 20, 105, 3 * titleHeight + 20};
  EXPECT_GT(editor.countIn(runProgramEntry, kSelectedFill), 500) << "chosen type";
  // Client coordinates are used as picture coordinates here, which holds only while the window has
  // no frame around its client area.
  const RECT textField = clientRect(window, controls.edits[7]);
  EXPECT_GT(editor.countIn(textField, kNormalText), 20) << "typed text";

  SendMessageA(controls.updateButton, BM_CLICK, 0, 0);
  EXPECT_TRUE(pollUntil([&] { return !IsWindowVisible(window); }, kHostAnswerMs, kPollMs))
      << "Update hides";

  const std::string tasks = host.taskFile();
  // The new task is at index 0 because the host's folder started without tasks. Count, state and
  // hour are tested together, so the wait goes on until all three are right.
  auto saved = [&](bool active) {
    const SavedTask task = savedTask(tasks, 0);
    return savedTaskCount(tasks) == 1 && task.active == active && task.when.wHour == 17;
  };
  ASSERT_TRUE(waitForTaskFile([&] { return saved(false); }, kHostAnswerMs))
      << "Update saves the inactive task";

  PostMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(kFirstRowX, kFirstRowY));
  ASSERT_TRUE(waitForTaskFile([&] { return saved(true); }, kHostAnswerMs))
      << "the double-click activates";
  const SavedTask task = savedTask(tasks, 0);
  EXPECT_EQ(task.type, 1);
  EXPECT_EQ(task.when.wMinute, 45);
  EXPECT_EQ(task.when.wDay, 24);
  EXPECT_EQ(task.when.wMonth, 12);
  EXPECT_EQ(task.when.wYear, 2030);
  EXPECT_EQ(task.text, "Water the plants");
  EXPECT_EQ(task.program, "C:\\windows\\notepad.exe");
  EXPECT_EQ(task.params, "readme.txt");

  // The context menu opens where the pointer is.
  SetCursorPos(kListX + kFirstRowX, kListY + kFirstRowY);
  // Posted rather than sent: a system menu runs its own message loop until it closes, and a sent
  // message could keep the test waiting for that long.
  PostMessageA(list, WM_RBUTTONUP, 0, MAKELPARAM(kFirstRowX, kFirstRowY));
  const HWND menu = host.waitForWindow("#32768", nullptr, kHostAnswerMs, true);
  ASSERT_NE(menu, nullptr) << "the right-button release shows the menu";
  const Image shot = capturePainted(menu);
  savePicture(shot, "context_menu");
  const RECT whole = {0, 0, shot.width, shot.height};
  EXPECT_GT(shot.height, 100) << "seven entries with the selected task's";
  // The system draws the menu, so its colours come from GetSysColor and not from the style.
  // Background must fill over half the picture: more than 15,000 pixels of a 200 by 150 menu.
  EXPECT_GT(shot.countIn(whole, GetSysColor(COLOR_MENU)), shot.width * shot.height / 2);
  EXPECT_GT(shot.countIn(whole, GetSysColor(COLOR_MENUTEXT)), 100) << "item titles";
  PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(pollUntil([&] { return !IsWindowVisible(menu); }, kHostAnswerMs, kPollMs));

  // A host that had to be killed returns a non-zero code and fails here. When an assertion ends
  // the test earlier, the destructor closes the host instead.
  EXPECT_EQ(host.close(), 0u);
}

}  // namespace
