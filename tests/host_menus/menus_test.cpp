/*
 * Builds menu trees through the host's menu functions, shows them as real popups and works them
 * with keys posted from a helper thread. ShowMenu keeps the test thread busy until the popup
 * closes, so a MenuDriver has to exist before that call. Its steps fill local variables on the
 * helper thread, and menuShowed() joins that thread before the test reads them. Choices are judged
 * by the broadcasts a recorder window receives, structure by the menu records and the open popup,
 * and looks by screen pictures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_api.h"
#include "app/host_window.h"
#include "menu_driver.h"
#include "menus/menu_number_chooser.h"
#include "menus/menus.h"
#include "support/gdi_count.h"
#include "support/recorder_window.h"
#include "support/screenshot.h"
#include "support/window_text.h"

namespace {

// "New", "Active" (checked), a separator, "Time && Date" with two number
// items, "About", and an inactive label.
Menu* buildSampleMenu(const char* title = "Main") {
  Menu* time = MakeNamedMenu("Time && Date", "Test_IDTime", true);
  MakeMenuItemInt(time, "hour", "@Test.hour", 9, 0, 23);
  // 1999 lies below the minimum of 2000 on purpose: the number window cases need a given value
  // that is outside its own range.
  MakeMenuItemInt(time, "year", "@Test.year", 1999, 2000, 2100);
  // ShowMenu releases the whole tree it has shown, so a test builds a new one for each popup
  // instead of showing the same pointer twice.
  Menu* main = MakeNamedMenu(title, "Test_IDMain", true);
  MakeMenuItem(main, "New", "@Test.new", false);
  MakeMenuItem(main, "Active", "@Test.active", true);
  MakeMenuNOP(main, nullptr);
  MakeSubmenu(main, time, "Time && Date");
  MakeMenuItem(main, "About", "@Test.about", false);
  MakeMenuNOP(main, "Version 1");
  return main;
}

// The keys that reach each entry of the sample menu from a fresh popup.
const std::vector<WPARAM> kToNew = {VK_DOWN};
const std::vector<WPARAM> kToActive = {VK_DOWN, VK_DOWN};
// A fresh popup has nothing selected, so the first Down lands on "New". The third goes from
// "Active" straight to "Time && Date", because the keyboard skips separators.
const std::vector<WPARAM> kToTimeMenu = {VK_DOWN, VK_DOWN, VK_DOWN};
const std::vector<WPARAM> kToAbout = {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN};
// Right opens the submenu and selects its first entry, so "hour" needs no Down of its own and
// "year" needs one.
const std::vector<WPARAM> kToHour = {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT};
const std::vector<WPARAM> kToYear = {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN};

std::vector<WPARAM> then(std::vector<WPARAM> keys, std::vector<WPARAM> more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// One line per menu, entries in order, for whole-tree comparisons.
std::string describe(const MenuRecord& menu) {
  std::string text = menu.title + " (" + menu.id + (menu.popup ? ", popup" : "") + "):";
  for (const MenuEntryRecord& entry : menu.entries) {
    switch (entry.kind) {
      case MenuEntryKind::Item:
        text += " [item " + entry.title + " -> " + entry.command +
                (entry.checked ? " checked" : "") + "]";
        break;
      case MenuEntryKind::NumberItem:
        text += " [number " + entry.title + " -> " + entry.command + " = " +
                std::to_string(entry.value) + " in " + std::to_string(entry.minimum) + ".." +
                std::to_string(entry.maximum) + "]";
        break;
      case MenuEntryKind::Submenu:
        // Recurses into the submenu's own record. An entry without one prints "missing", so the
        // comparison fails with readable text instead of a null dereference.
        text += " [submenu " + entry.title + " { " +
                (entry.submenu ? describe(*entry.submenu) : std::string("missing")) + " }]";
        break;
      case MenuEntryKind::Separator:
        // A separator's title is expected to be empty. It is printed all the same, so that stray
        // text would break the comparison.
        text += " [separator" + entry.title + "]";
        break;
      case MenuEntryKind::Inactive:
        text += " [inactive " + entry.title + "]";
        break;
    }
  }
  return text;
}

const char* const kSampleDescription =
    "Main (Test_IDMain, popup): [item New -> @Test.new] [item Active -> @Test.active checked]"
    " [separator] [submenu Time && Date { Time && Date (Test_IDTime, popup):"
    " [number hour -> @Test.hour = 9 in 0..23] [number year -> @Test.year = 1999 in 2000..2100] }]"
    " [item About -> @Test.about] [inactive Version 1]";

// What the real popup menu holds, read while it is open.
std::string describePopup(HMENU menu) {
  std::string text;
  // GetMenuItemCount gives -1 for a handle that is no menu; the loop then does not run and the
  // text stays empty.
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char title[128] = {};
    GetMenuStringA(menu, i, title, sizeof title, MF_BYPOSITION);
    // For an entry with a submenu the high byte of this value is the submenu's entry count. The
    // two entries of the sample give 0x0200, which leaves the MF_SEPARATOR bit, 0x0800, clear.
    const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
    text += std::string(" [") + title;
    if (state & MF_SEPARATOR)
      text += "separator";  // reported greyed as well: it cannot be chosen
    else if (state & MF_GRAYED)
      text += " grayed";
    if (state & MF_CHECKED)
      text += " checked";
    if (HMENU submenu = GetSubMenu(menu, i))
      text += " {" + describePopup(submenu) + " }";
    text += "]";
  }
  return text;
}

// One broadcast of the command, or none for null, then nothing more.
testing::AssertionResult broadcastOnly(RecorderWindow& recorder, const char* command) {
  if (!command)
    return receivedInOrder(recorder, kNoMessages);
  const ExpectedMessage expected[] = {{kHostMsgBroadcast, kText, 0, 0, command}, {0}};
  return receivedInOrder(recorder, expected);
}

// The host window is made once for the whole suite, while each test gets its own recorder and
// registers it anew.
class HostMenus : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(createHostWindow(GetModuleHandleA(nullptr))); }
  static void TearDownTestSuite() { destroyHostWindow(); }

  void SetUp() override {
    SetCursorPos(200, 150);
    recorder.registerWithHost({kHostMsgBroadcast});
  }
  // menuHost() is shared by all tests, so a function replaced in one test is put back here, even
  // when an ASSERT ended that test early.
  void TearDown() override { menuHost() = realMenuHost(); }

  // Shows the sample menu for real and presses the keys in it; false when
  // the menu never showed.
  bool chooseWithKeys(const std::vector<WPARAM>& keys) {
    // The driver starts waiting for a popup before ShowMenu opens one. Keys meant for a submenu
    // are posted to the first popup as well, since one menu loop takes the keys for the whole
    // tree. postKey waits for each key, so they cannot overtake one another.
    Menu* menu = buildSampleMenu();
    MenuDriver driver([keys](HWND popup, DWORD) {
      for (WPARAM key : keys)
        postKey(popup, key);
    });
    ShowMenu(menu);
    return driver.menuShowed();
  }

  // Registered for every broadcast.
  RecorderWindow recorder;
};

TEST_F(HostMenus, RecordsAndThePopupHoldTheBuiltTreeAndAreReleasedAfterwards) {
  const size_t liveBefore = liveMenuCount();
  Menu* menu = buildSampleMenu();
  // Two menus: the main one and its submenu.
  EXPECT_EQ(liveMenuCount(), liveBefore + 2);
  const std::optional<MenuRecord> built = recordOfMenu(menu);
  ASSERT_TRUE(built);
  EXPECT_EQ(describe(*built), kSampleDescription);

  // Written on the helper thread while the test thread sits in the menu loop, and read only after
  // menuShowed() has joined the helper.
  std::string popupWhileOpen;
  std::string recordWhileOpen;
  {
    MenuDriver driver([&](HWND, DWORD) {
      if (const MenuRecord* shown = lastShownMenu()) {
        recordWhileOpen = describe(*shown);
        popupWhileOpen = describePopup(shown->handle);
      }
    });
    ShowMenu(menu);
    EXPECT_TRUE(driver.menuShowed());
  }

  EXPECT_EQ(recordWhileOpen, kSampleDescription);
  EXPECT_EQ(popupWhileOpen,
            " [New] [Active checked] [separator] [Time && Date { [hour: 9] [year: 1999] }]"
            " [About] [Version 1 grayed]");
  const MenuRecord* shown = lastShownMenu();
  ASSERT_TRUE(shown);
  EXPECT_EQ(describe(*shown), kSampleDescription);
  const MenuEntryRecord* time = findMenuEntry(*shown, "Time && Date");
  ASSERT_TRUE(time && time->submenu);
  // The record outlives the popup for inspection, but its handles do not: both menus are destroyed
  // by the time ShowMenu returns, and the built menu no longer has a record of its own.
  EXPECT_FALSE(IsMenu(shown->handle));
  EXPECT_FALSE(IsMenu(time->submenu->handle));
  EXPECT_FALSE(recordOfMenu(menu));
  EXPECT_EQ(liveMenuCount(), liveBefore);
  EXPECT_TRUE(broadcastOnly(recorder, nullptr));
}

struct KeyCase {
  const char* name;
  std::vector<WPARAM> keys;
  const char* broadcast;  // null: none
};

TEST_F(HostMenus, ChoosingAnItemBroadcastsItsExactCommandAndCancellingNothing) {
  // Each row presses its keys in a fresh popup. In the last one the first Escape closes only the
  // submenu and the second closes the main menu; in the row before it, an item that is merely
  // selected must not broadcast.
  const KeyCase cases[] = {
      {"first item", then(kToNew, {VK_RETURN}), "@Test.new"},
      {"checked item", then(kToActive, {VK_RETURN}), "@Test.active"},
      {"item past the separator and the submenu", then(kToAbout, {VK_RETURN}), "@Test.about"},
      {"menu cancelled", then(kToActive, {VK_ESCAPE}), nullptr},
      {"submenu opened, then everything cancelled", then(kToHour, {VK_ESCAPE, VK_ESCAPE}), nullptr},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.clear();
    EXPECT_TRUE(chooseWithKeys(c.keys)) << "the menu never showed";
    EXPECT_TRUE(broadcastOnly(recorder, c.broadcast));
  }
}

TEST_F(HostMenus, ChoosingInASubmenuBroadcastsTheSubmenuItemsCommand) {
  Menu* child = MakeNamedMenu("Settings", "Test_IDSettings", true);
  MakeMenuItem(child, "read settings", "@Test.settings.read", false);
  MakeMenuItem(child, "write settings", "@Test.settings.write", false);
  Menu* menu = MakeNamedMenu("Main", "Test_IDMain", true);
  MakeMenuItem(menu, "New", "@Test.new", false);
  MakeSubmenu(menu, child, "Settings");
  {
    MenuDriver driver([](HWND popup, DWORD) {
      // Down selects "New", Down "Settings", Right opens it on "read settings", Down moves to
      // "write settings" and Return chooses that.
      for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN})
        postKey(popup, key);
    });
    ShowMenu(menu);
    EXPECT_TRUE(driver.menuShowed());
  }
  EXPECT_TRUE(broadcastOnly(recorder, "@Test.settings.write"));
}

int darkPixels(const Image& image) {
  int dark = 0;
  for (uint32_t p : image.pixels) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    // Brightness from 0 to 255 in whole numbers, with green weighing most. Pure red gives 76245 /
    // 1000 = 76 and counts as dark; pure green gives 149 and does not.
    dark += (r * 299 + g * 587 + b * 114) / 1000 < 96;
  }
  return dark;
}

// One action in the number window.
struct ChooserStep {
  enum Kind { Key, Wheel, Text, Click } kind;
  // The key code for Key, the signed number of notches for Wheel and the control id for Click.
  // Text leaves it 0 and uses the string instead.
  int value;
  const char* text;
};
ChooserStep key(int k) {
  return {ChooserStep::Key, k, nullptr};
}
ChooserStep wheel(int notches) {
  return {ChooserStep::Wheel, notches, nullptr};
}
ChooserStep type(const char* text) {
  return {ChooserStep::Text, 0, text};
}
ChooserStep click(int control) {
  return {ChooserStep::Click, control, nullptr};
}

// Performs the step and waits until the number window has taken it.
void perform(HWND chooser, const ChooserStep& step) {
  HWND edit = GetDlgItem(chooser, kNumberChooserEditId);
  switch (step.kind) {
    case ChooserStep::Key:
      postKey(edit, step.value);
      break;
    case ChooserStep::Wheel:
      // The wheel distance travels in the high word as a signed 16-bit number, so one notch down
      // is -120. The low word says that no key or button is held.
      postAndWait(edit, WM_MOUSEWHEEL, MAKEWPARAM(0, step.value * WHEEL_DELTA), 0);
      break;
    case ChooserStep::Text:
      SetWindowTextA(edit, step.text);  // sent: taken when the call returns
      break;
    case ChooserStep::Click:
      // Posted rather than sent, so that the wait also ends when the click closes the window and
      // takes the button with it.
      postAndWait(GetDlgItem(chooser, step.value), BM_CLICK, 0, 0);
      break;
  }
}

struct NumberCase {
  const char* name;
  std::vector<WPARAM> toItem;
  std::vector<ChooserStep> steps;
  const char* shownFirst;
  const char* broadcast;  // null: none
};

TEST_F(HostMenus, NumberItemsBroadcastOnlyANumberChosenWithinTheRange) {
  // A refused number leaves the window open, which is why those rows go on after Return. After
  // "99" is refused, Down gives the maximum 23 and not 98; from 1999, Up gives the minimum 2000.
  // In both cases the step lands inside the range, and the next Return is accepted.
  const NumberCase cases[] = {
      {"arrow keys up", kToHour, {key(VK_UP), key(VK_UP), key(VK_RETURN)}, "9", "@Test.hour 11"},
      {"wheel down", kToHour, {wheel(-1), key(VK_RETURN)}, "9", "@Test.hour 8"},
      {"buttons", kToHour, {click(kNumberChooserUpId), click(IDOK)}, "9", "@Test.hour 10"},
      {"typed, then cancelled", kToHour, {type("7"), key(VK_ESCAPE)}, "9", nullptr},
      {"typed past the maximum is refused; a step comes back into the range",
       kToHour,
       {type("99"), key(VK_RETURN), key(VK_DOWN), key(VK_RETURN)},
       "9",
       "@Test.hour 23"},
      {"not a number is refused",
       kToHour,
       {type("9x"), key(VK_RETURN), key(VK_ESCAPE)},
       "9",
       nullptr},
      {"given value below the minimum is shown but cannot be chosen",
       kToYear,
       {key(VK_RETURN), click(IDCANCEL)},
       "1999",
       nullptr},
      {"stepping up from below the minimum",
       kToYear,
       {key(VK_UP), key(VK_RETURN)},
       "1999",
       "@Test.year 2000"},
  };
  Image chooserImage;
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.clear();
    std::string shownFirst;
    bool chooserShowed = false;
    {
      Menu* menu = buildSampleMenu();
      MenuDriver driver([&](HWND popup, DWORD menuThread) {
        for (WPARAM k : then(c.toItem, {VK_RETURN}))
          postKey(popup, k);
        // Return on a number item opens this window instead of broadcasting. It may appear after
        // the key is handled, hence the wait; if it never comes, the flag reports that once the
        // helper thread has ended.
        HWND chooser = waitForThreadWindow(menuThread, kNumberChooserClass);
        chooserShowed = chooser != nullptr;
        if (!chooser)
          return;
        shownFirst = windowText(GetDlgItem(chooser, kNumberChooserEditId));
        // c refers to the array element itself, so comparing addresses picks out the first row.
        // One picture is enough for the checks after the loop.
        if (&c == &cases[0]) {
          RECT rect;
          GetWindowRect(chooser, &rect);
          chooserImage = captureSettledScreen(rect);
        }
        for (const ChooserStep& step : c.steps)
          perform(chooser, step);
        if (IsWindowVisible(chooser))  // left open by a fault: close it so that the test goes on
          postAndWait(chooser, WM_CLOSE, 0, 0);
      });
      // Does not return while the number window is open: the steps still need this thread to take
      // their messages.
      ShowMenu(menu);
      EXPECT_TRUE(driver.menuShowed());
    }
    EXPECT_TRUE(chooserShowed) << "the number window never showed";
    EXPECT_EQ(shownFirst, c.shownFirst);
    EXPECT_TRUE(broadcastOnly(recorder, c.broadcast));
    EXPECT_TRUE(visibleThreadWindows(GetCurrentThreadId(), kNumberChooserClass).empty());
  }
  saveArtifact(chooserImage, "host_menu_number_window");
  EXPECT_GT(chooserImage.count(GetSysColor(COLOR_BTNFACE)),
            chooserImage.width * chooserImage.height / 3);
  EXPECT_GT(darkPixels(chooserImage), 50);  // caption, range, value and button texts
}

TEST_F(HostMenus, RepeatedShowsReleaseTheirMenusAndReplaceTheRecords) {
  // The driver closes the menu once it shows.
  const auto showAndCancel = [](int round) {
    // The title's buffer is gone at the end of this statement, yet the record's title is compared
    // after the show, so the menu has to keep a copy.
    Menu* menu = buildSampleMenu(("Round " + std::to_string(round)).c_str());
    MenuDriver driver([](HWND, DWORD) {});
    ShowMenu(menu);
    EXPECT_TRUE(driver.menuShowed()) << "round " << round;
  };
  // Three rounds run before the counts are taken, so that anything created once on first use is
  // not mistaken for a leak. The 27 rounds after them may add two GDI objects at most; one lost
  // per round would add 27.
  for (int round = 0; round < 3; ++round)
    showAndCancel(round);
  const size_t liveBefore = liveMenuCount();
  const int gdiBefore = liveGdiObjects();
  for (int round = 3; round < 30; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    showAndCancel(round);
    const MenuRecord* shown = lastShownMenu();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Round " + std::to_string(round));
    EXPECT_FALSE(IsMenu(shown->handle));
  }
  EXPECT_EQ(liveMenuCount(), liveBefore);
  EXPECT_LE(liveGdiObjects(), gdiBefore + 2);
  EXPECT_TRUE(broadcastOnly(recorder, nullptr));
}

// The left part of an item's row, where a check mark goes.
Image checkArea(HMENU menu, int position) {
  RECT item = {};
  // With a null window the handle is taken as a popup menu and the rectangle comes in screen
  // coordinates, as the capture needs. On failure the picture is empty, which the width check on
  // the checked row catches.
  if (!GetMenuItemRect(nullptr, menu, position, &item))
    return {};
  item.right = item.left + GetSystemMetrics(SM_CXMENUCHECK) + 2;
  return captureScreen(item);
}

TEST_F(HostMenus, OpenMenuShowsTextACheckMarkAndTheOpenSubmenu) {
  Image menuImage;
  Image checkedArea;
  Image uncheckedArea;
  int openMenus = 0;
  {
    Menu* menu = buildSampleMenu();
    MenuDriver driver([&](HWND popup, DWORD menuThread) {
      for (WPARAM k : kToHour)
        postKey(popup, k);
      const std::vector<HWND> menus = visibleThreadWindows(menuThread, "#32768");
      openMenus = static_cast<int>(menus.size());
      RECT all = {};
      for (HWND window : menus) {
        RECT rect;
        GetWindowRect(window, &rect);
        // UnionRect ignores an empty rectangle, so the first pass simply yields the first window's
        // bounds.
        UnionRect(&all, &all, &rect);
      }
      menuImage = captureSettledScreen(all);
      if (const MenuRecord* shown = lastShownMenu()) {
        // Position 1 is "Active" and 0 is "New". The keys have moved the selection on to "Time &&
        // Date", so neither row is highlighted.
        checkedArea = checkArea(shown->handle, 1);
        uncheckedArea = checkArea(shown->handle, 0);
      }
    });
    ShowMenu(menu);
    EXPECT_TRUE(driver.menuShowed());
  }
  saveArtifact(menuImage, "host_menu_open");
  EXPECT_EQ(openMenus, 2);
  // Asserted before the pixel shares are worked out: in an empty picture every share would be
  // zero.
  ASSERT_GT(menuImage.width, 40);
  ASSERT_GT(menuImage.height, 40);
  const int pixels = menuImage.width * menuImage.height;
  EXPECT_GT(menuImage.count(GetSysColor(COLOR_MENU)), pixels / 3);
  EXPECT_TRUE(menuImage.contains(GetSysColor(COLOR_HIGHLIGHT)));  // the selected entries
  EXPECT_GT(darkPixels(menuImage), 100);                          // the text
  ASSERT_GT(checkedArea.width, 0);
  EXPECT_GT(darkPixels(checkedArea), 5);
  EXPECT_EQ(darkPixels(uncheckedArea), 0);
}

TEST_F(HostMenus, UnusableArgumentsAreRefusedWithoutHarm) {
  // Stands in for the real popup and reports that nothing was chosen, so ShowMenu returns at once
  // and no driver is needed.
  menuHost().trackPopup = [](HMENU, POINT, HWND) -> UINT { return 0; };
  EXPECT_EQ(MakeMenuItem(nullptr, "New", "@Test.new", false), nullptr);
  EXPECT_EQ(MakeMenuItemInt(nullptr, "hour", "@Test.hour", 1, 0, 2), nullptr);
  EXPECT_EQ(MakeMenuNOP(nullptr, nullptr), nullptr);
  ShowMenu(nullptr);

  Menu* outer = MakeNamedMenu(nullptr, nullptr, true);
  Menu* inner = MakeNamedMenu("Inner", "Test_IDInner", true);
  EXPECT_NE(MakeMenuItem(outer, nullptr, nullptr, false), nullptr);
  // From here outer holds inner, so putting outer into inner would close a loop that a recursive
  // walk such as describe() could never leave.
  EXPECT_NE(MakeSubmenu(outer, inner, "Inner"), nullptr);
  // A menu cannot contain itself, directly or through its submenus.
  EXPECT_EQ(MakeSubmenu(inner, outer, "Outer"), nullptr);
  EXPECT_EQ(MakeSubmenu(inner, inner, "Inner"), nullptr);
  ShowMenu(outer);
  ASSERT_TRUE(lastShownMenu());
  // Null titles, ids and commands are recorded as empty strings, and the refused submenus leave no
  // entry behind.
  EXPECT_EQ(describe(*lastShownMenu()),
            " (, popup): [item  -> ] [submenu Inner { Inner (Test_IDInner, popup): }]");

  // A released menu is no longer a menu: nothing is appended or shown.
  EXPECT_EQ(MakeMenuItem(outer, "Late", "@Test.late", false), nullptr);
  // The same pointer after the second call shows that no new record replaced the one from the real
  // show.
  const MenuRecord* before = lastShownMenu();
  ShowMenu(outer);
  EXPECT_EQ(lastShownMenu(), before);
}

}  // namespace
