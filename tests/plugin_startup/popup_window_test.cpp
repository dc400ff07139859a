#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/host_window.h"
#include "commands/command_dispatcher.h"
#include "commands/reconfigure.h"
#include "model/display_text.h"
#include "plugin_startup/startup_fixture.h"
#include "style/style.h"
#include "support/gdi_count.h"
#include "support/screenshot.h"
#include "support/window_text.h"
#include "ui/drawing_resources.h"
#include "windows/window_placement.h"
#include "windows/popup_window.h"
#include "windows/window_places.h"

namespace {

// Gradients step their colour a little from row to row.
bool closeTo(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// A 24-bit picture as saveArtifact writes it; empty when the file cannot be read.
Image readBmp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  in.read(reinterpret_cast<char*>(&file), sizeof file);
  in.read(reinterpret_cast<char*>(&info), sizeof info);
  Image image;
  if (!in || file.bfType != 0x4D42 || info.biBitCount != 24)
    return image;
  const int width = info.biWidth;
  const int height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
  const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
  std::vector<unsigned char> rows(rowBytes * height);
  in.seekg(file.bfOffBits);
  in.read(reinterpret_cast<char*>(rows.data()), static_cast<std::streamsize>(rows.size()));
  if (!in)
    return image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y) {
    const int stored = info.biHeight < 0 ? y : height - 1 - y;
    const unsigned char* row = &rows[stored * rowBytes];
    for (int x = 0; x < width; ++x)
      image.pixels.push_back(row[x * 3] | row[x * 3 + 1] << 8 | row[x * 3 + 2] << 16);
  }
  return image;
}

RECT screenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// Solid items, so that a band has one colour.
const char kSolidStyle[] =
    "normal.gradient: solid\r\n"
    "normal.color: #203040\r\n"
    "normal.textColor: #E0F0F0\r\n"
    "normal.fontHeight: 15\r\n"
    "selected.gradient: solid\r\n"
    "selected.color: #0040C0\r\n"
    "selected.textColor: #A0FFFF\r\n";

// The host's style read from a file of the test's own; the style before it
// comes back afterwards.
class ScopedHostStyle {
 public:
  ScopedHostStyle(const std::string& path, const char* text) : saved_(styleFilePath()) {
    std::ofstream(path, std::ios::binary) << text;
    setStyleFilePath(path);
    reloadHostStyle();
  }
  ~ScopedHostStyle() {
    setStyleFilePath(saved_);
    reloadHostStyle();
  }
  ScopedHostStyle(const ScopedHostStyle&) = delete;
  ScopedHostStyle& operator=(const ScopedHostStyle&) = delete;

 private:
  std::string saved_;
};

class PopupWindowTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    setSetting("Tickwarden.popupWindow.x:", 150);
    setSetting("Tickwarden.popupWindow.y:", 120);
    configure();
    ASSERT_TRUE(createPopupWindow());
    popup_ = popupWindowState().window;
    // The minute that a popup of more than one line shows before each text.
    setWallClock(wallMilliseconds(2031, 7, 20, 9, 15));
  }

  HWND popup_ = nullptr;
};

// Each line of a popup of more than one, shown at 09:15.
std::string at0915(const std::string& text) {
  return "09:15  " + text;
}

TEST_F(PopupWindowTest, CreatedHiddenWithItsClassGeometryAndControls) {
  const PopupWindowState& p = popupWindowState();
  const DrawingResources& d = drawingResources();
  char className[64] = {};
  GetClassNameA(popup_, className, sizeof className);
  EXPECT_STREQ("TickwardenPopupWindowClass", className);
  EXPECT_FALSE(IsWindowVisible(popup_));
  EXPECT_EQ("", windowText(popup_));
  EXPECT_EQ(WS_POPUP, GetWindowLongA(popup_, GWL_STYLE) & (WS_POPUP | WS_CAPTION | WS_BORDER));
  const LONG exStyle = GetWindowLongA(popup_, GWL_EXSTYLE);
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  EXPECT_EQ(nullptr, GetWindow(popup_, GW_OWNER));
  const RECT r = screenRect(popup_);
  EXPECT_EQ(150, r.left);
  EXPECT_EQ(120, r.top);
  EXPECT_EQ(240, r.right - r.left);
  EXPECT_EQ(105, r.bottom - r.top);
  EXPECT_TRUE(isStickyWindow(popup_));

  const LONG editStyle = GetWindowLongA(p.messageEdit, GWL_STYLE);
  const LONG wanted = ES_READONLY | ES_AUTOVSCROLL | ES_MULTILINE | ES_CENTER | WS_VISIBLE;
  EXPECT_EQ(wanted, editStyle & wanted);
  EXPECT_FALSE(editStyle & WS_BORDER);
  EXPECT_EQ(d.pluginFont.get(),
            reinterpret_cast<HFONT>(SendMessageA(p.messageEdit, WM_GETFONT, 0, 0)));
  EXPECT_EQ("OK", windowText(p.okButton));
  EXPECT_EQ(BS_OWNERDRAW, GetWindowLongA(p.okButton, GWL_STYLE) & BS_TYPEMASK);

  const struct {
    HWND control;
    RECT expected;
  } children[] = {{p.messageEdit, {10, 20, 230, 80}},
                  {p.okButton, {95, 85, 145, 85 + d.titleHeight}}};
  for (const auto& child : children) {
    SCOPED_TRACE(child.control == p.okButton ? "OK button" : "message");
    RECT r = screenRect(child.control);
    MapWindowPoints(nullptr, popup_, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(child.expected.left, r.left);
    EXPECT_EQ(child.expected.top, r.top);
    EXPECT_EQ(child.expected.right, r.right);
    EXPECT_EQ(child.expected.bottom, r.bottom);
    EXPECT_NE(0, GetDlgCtrlID(child.control));
  }
  EXPECT_NE(GetDlgCtrlID(p.messageEdit), GetDlgCtrlID(p.okButton));
}

// Nobody has answered a visible popup: what comes next goes below it.
TEST_F(PopupWindowTest, WhileShownEachTextGoesBelowAndThePositionStays) {
  showPopupMessage("first message");
  EXPECT_TRUE(IsWindowVisible(popup_));
  EXPECT_EQ("first message", windowText(popupWindowState().messageEdit));
  SetWindowPos(popup_, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  showPopupMessage("");
  EXPECT_EQ(at0915("first message\r\n") + at0915(""), windowText(popupWindowState().messageEdit));
  showPopupLines({{"Missed at 09:00 on 20.07.2031: Tea", "Tea", {2031, 7, 20, 9, 0}},
                  {"Nightly", "Nightly", {2031, 7, 20, 9, 10}}});
  showPopupMessage("second message");
  EXPECT_TRUE(IsWindowVisible(popup_));
  EXPECT_EQ(at0915("first message\r\n") + at0915("") +
                "\r\n09:00  Missed at 09:00 on 20.07.2031: Tea\r\n09:10  Nightly\r\n" +
                at0915("second message"),
            windowText(popupWindowState().messageEdit));
  EXPECT_EQ("first message /  / Tea / Nightly / second message", popupReminder());
  EXPECT_EQ(300, screenRect(popup_).left);
  EXPECT_EQ(200, screenRect(popup_).top);
}

// A text far longer than the box can lay out in time is shown cut, line by
// line, and broken into the box's rows; a snooze still reminds of the whole
// text.
TEST_F(PopupWindowTest, ALongTextIsShownCutAndSnoozedWhole) {
  const std::string longText(1000000, 'w');
  showPopupMessage(longText.c_str());
  showPopupMessage("short");
  std::string shown = windowText(popupWindowState().messageEdit);
  ASSERT_GE(shown.size(), 14u);
  EXPECT_EQ(shown.substr(shown.size() - 14), "\r\n" + at0915("short"));
  for (size_t at = shown.find("\r\n"); at != std::string::npos; at = shown.find("\r\n", at))
    shown.erase(at, 2);
  EXPECT_TRUE(shown == displayText(at0915(longText), kPopupLineLimit) + at0915("short"));
  EXPECT_EQ(popupReminder(), longText + " / short");
}

std::string numberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += (i > 1 ? "\r\n" : "") + std::string("Line ") + std::to_string(i);
  return text;
}

bool scrolls(HWND box) {
  return (GetWindowLongA(box, GWL_STYLE) & WS_VSCROLL) != 0;
}

LRESULT firstVisibleLine(HWND box) {
  return SendMessageA(box, EM_GETFIRSTVISIBLELINE, 0, 0);
}

// The popup of a one-line text as it looked before long texts could scroll,
// in the host stand-in's built-in style.
const char kOneLineReference[] = SOURCE_DIR "/tests/plugin_startup/fixtures/popup_one_line.bmp";

// A text that needs more lines than the box shows gets a scroll bar, which
// the wheel moves; a text that fits shows as it always did.
TEST_F(PopupWindowTest, ALongTextScrollsByTheWheelAndOneThatFitsLooksAsBefore) {
  const Image reference = readBmp(windowsPath(kOneLineReference));
  ASSERT_EQ(240, reference.width);
  const auto shown = [this](const std::string& text) {
    hidePopupWindow();
    showPopupMessage(text.c_str());
    pumpMessages();
    return captureClient(popup_);
  };
  EXPECT_EQ(reference.pixels, shown("Tea is ready").pixels);
  EXPECT_FALSE(scrolls(popupWindowState().messageEdit));

  std::string wrapped;
  for (int i = 0; i < 8; ++i)
    wrapped += "One line that wraps within the box. ";
  // Thirty short lines, one line that wraps, and a text too long to try.
  for (const std::string& text : {numberedLines(30), wrapped, numberedLines(300)}) {
    SCOPED_TRACE(text);
    const Image picture = shown(text);
    const HWND box = popupWindowState().messageEdit;
    EXPECT_TRUE(scrolls(box));
    EXPECT_EQ(text, windowText(box)) << "never cut";
    EXPECT_EQ(box, GetWindow(popup_, GW_CHILD)) << "first among the children, as before";
    EXPECT_EQ(nullptr, GetWindow(GetWindow(box, GW_HWNDNEXT), GW_HWNDNEXT)) << "and OK";
    RECT place = screenRect(box);
    MapWindowPoints(nullptr, popup_, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(10, place.left);
    EXPECT_EQ(20, place.top);
    EXPECT_EQ(230, place.right);
    EXPECT_EQ(80, place.bottom);
    EXPECT_EQ(drawingResources().pluginFont.get(),
              reinterpret_cast<HFONT>(SendMessageA(box, WM_GETFONT, 0, 0)));
    EXPECT_NE(reference.pixels, picture.pixels);

    // The wheel reaches the popup, whose keyboard it is.
    EXPECT_EQ(0, firstVisibleLine(box));
    SendMessageA(popup_, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    const LRESULT down = firstVisibleLine(box);
    EXPECT_GT(down, 0);
    EXPECT_EQ(down, GetScrollPos(box, SB_VERT));
    SendMessageA(popup_, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(0, firstVisibleLine(box));
  }
  saveArtifact(shown(numberedLines(30)), "popup_thirty_lines");

  // A long text that grows while shown keeps its scroll bar; after OK a
  // short one looks as before.
  showPopupMessage("Line 31");
  EXPECT_TRUE(scrolls(popupWindowState().messageEdit));
  EXPECT_EQ(at0915(numberedLines(30)) + "\r\n" + at0915("Line 31"),
            windowText(popupWindowState().messageEdit));
  SendMessageA(popupWindowState().okButton, BM_CLICK, 0, 0);
  EXPECT_EQ(reference.pixels, shown("Tea is ready").pixels);
  EXPECT_FALSE(scrolls(popupWindowState().messageEdit));
  EXPECT_EQ(0, SendMessageA(popup_, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0));
  EXPECT_EQ(0, firstVisibleLine(popupWindowState().messageEdit));
}

// Lines added below a text that fits give it the scroll bar once they no
// longer fit; the popup stays where it is.
TEST_F(PopupWindowTest, LinesAddedWhileShownBringTheScrollBarWhenTheyNoLongerFit) {
  showPopupMessage("Line 1");
  EXPECT_FALSE(scrolls(popupWindowState().messageEdit));
  SetWindowPos(popup_, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (int i = 2; i <= 10; ++i)
    showPopupMessage(("Line " + std::to_string(i)).c_str());
  EXPECT_TRUE(scrolls(popupWindowState().messageEdit));
  std::string tenLines = at0915("Line 1");
  for (int i = 2; i <= 10; ++i)
    tenLines += "\r\n" + at0915("Line " + std::to_string(i));
  EXPECT_EQ(tenLines, windowText(popupWindowState().messageEdit));
  EXPECT_TRUE(IsWindowVisible(popup_));
  EXPECT_EQ(300, screenRect(popup_).left);
  EXPECT_EQ(200, screenRect(popup_).top);
}

TEST_F(PopupWindowTest, OkHidesAndKeepsTheTextButTheNextPopupStandsAlone) {
  showPopupMessage("time to go");
  showPopupMessage("and lock the door");
  SendMessageA(popupWindowState().okButton, BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindowVisible(popup_));
  EXPECT_EQ(at0915("time to go\r\n") + at0915("and lock the door"),
            windowText(popupWindowState().messageEdit));
  EXPECT_EQ("", popupReminder());
  for (const bool lines : {false, true}) {
    SCOPED_TRACE(lines ? "popup lines" : "popup text");
    if (lines)
      showPopupLines({{"Missed at 09:00 on 20.07.2031: Tea", "Tea"}});
    else
      showPopupMessage("next");
    EXPECT_TRUE(IsWindowVisible(popup_));
    EXPECT_EQ(lines ? "Missed at 09:00 on 20.07.2031: Tea" : "next",
              windowText(popupWindowState().messageEdit));
    EXPECT_EQ(lines ? "Tea" : "next", popupReminder());
    hidePopupWindow();
  }
}

// A popup that comes while none shows looks as the first one ever did; one
// that went below another looks as both lines shown at once.
TEST_F(PopupWindowTest, APopupAfterOkLooksAsTheFirstAndAnAddedLineAsBothShownAtOnce) {
  const auto picture = [this] {
    pumpMessages();
    return captureClient(popup_);
  };
  showPopupMessage("Tea is ready");
  const Image first = picture();
  showPopupMessage("Call Anna");
  const Image added = picture();
  EXPECT_NE(first.pixels, added.pixels);
  SendMessageA(popupWindowState().okButton, BM_CLICK, 0, 0);
  showPopupMessage("Tea is ready");
  EXPECT_EQ(first.pixels, picture().pixels);
  hidePopupWindow();
  const CivilMinute due{2031, 7, 20, 9, 15};
  showPopupLines({{"Tea is ready", "Tea is ready", due}, {"Call Anna", "Call Anna", due}});
  EXPECT_EQ(added.pixels, picture().pixels);
}

// The reconfigure of the host or of "settings.read" gives the popup its
// stored place, its style and its buttons anew, and what nobody has answered
// stays on screen.
TEST_F(PopupWindowTest, AReconfigureMovesAndRestylesAShownPopupAndLeavesItShown) {
  const std::vector<PopupLine> lines = {{"Tea is ready", "Tea is ready", {2031, 7, 20, 8, 45}},
                                        {"Call Anna", "Call Anna", {2031, 7, 20, 9, 0}}};
  showPopupLines(lines);
  pumpMessages();
  const Image before = captureClient(popup_);
  setSetting("Tickwarden.popupWindow.x:", 310);
  setSetting("Tickwarden.popupWindow.y:", 240);
  setSetting("Tickwarden.snoozeMinutes:", 5);
  const ScopedHostStyle style(folder_ + "style.rc", kSolidStyle);
  dispatchCommand(nullptr, "@Tickwarden.settings.read");
  pumpMessages();

  EXPECT_TRUE(IsWindowVisible(popup_));
  EXPECT_EQ("08:45  Tea is ready\r\n09:00  Call Anna", windowText(popupWindowState().messageEdit));
  EXPECT_EQ("Tea is ready / Call Anna", popupReminder());
  EXPECT_EQ(310, screenRect(popup_).left);
  EXPECT_EQ(240, screenRect(popup_).top);
  ASSERT_NE(nullptr, popupWindowState().snoozeButton);
  const Image after = captureClient(popup_);
  saveArtifact(after, "popup_restyled_while_shown");
  EXPECT_NE(before.pixels, after.pixels);
  EXPECT_EQ(RGB(0x00, 0x40, 0xC0), after.colorAt(3, 3)) << "the new title band";
  EXPECT_EQ(RGB(0x20, 0x30, 0x40), after.colorAt(1, 50)) << "the new background";

  // Every part drawn anew: as the same lines shown afresh in the new style.
  hidePopupWindow();
  showPopupLines(lines);
  pumpMessages();
  EXPECT_EQ(after.pixels, captureClient(popup_).pixels);
}

TEST_F(PopupWindowTest, PositionChangesReachTheStoredPlace) {
  SetWindowPos(popup_, nullptr, 333, 222, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(333, popupWindowPlace().x);
  EXPECT_EQ(222, popupWindowPlace().y);
  SetWindowPos(popup_, nullptr, -50, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(-50, popupWindowPlace().x);
  // Showing and hiding leave the remembered position alone.
  showPopupMessage("x");
  ShowWindow(popup_, SW_HIDE);
  EXPECT_EQ(-50, popupWindowPlace().x);
  EXPECT_EQ(10, popupWindowPlace().y);
  // A reconfigure reads the stored position back.
  configure();
  EXPECT_EQ(150, popupWindowPlace().x);
}

TEST_F(PopupWindowTest, MessageBoxColoursComeFromTheNormalStyle) {
  const PopupWindowState& p = popupWindowState();
  const DrawingResources& d = drawingResources();
  HDC dc = CreateCompatibleDC(nullptr);
  const LRESULT brush = SendMessageA(popup_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(p.messageEdit));
  EXPECT_EQ(reinterpret_cast<LRESULT>(d.normalFillBrush.get()), brush);
  EXPECT_EQ(d.normalStyle.textColor(), GetTextColor(dc));
  EXPECT_EQ(TRANSPARENT, GetBkMode(dc));
  DeleteDC(dc);
}

TEST_F(PopupWindowTest, PaintsTitleBandAndTextOnceIntoItsImage) {
  const PopupWindowState& p = popupWindowState();
  const DrawingResources& d = drawingResources();
  showPopupMessage("Tea is ready");
  pumpMessages();
  const HBITMAP image = p.image.get();
  ASSERT_NE(nullptr, image);
  InvalidateRect(popup_, nullptr, FALSE);
  pumpMessages();
  EXPECT_EQ(image, p.image.get());

  const Image shot = captureClient(popup_);
  saveArtifact(shot, "popup_window");
  // The host's default items are vertical gradients that start at their fill colour.
  EXPECT_EQ(d.selectedStyle.fillColor(), shot.colorAt(2, 2));
  EXPECT_TRUE(closeTo(d.normalStyle.fillColor(), shot.colorAt(5, 1), 3));
  EXPECT_TRUE(shot.contains(d.selectedStyle.textColor()));
  EXPECT_TRUE(shot.contains(d.normalStyle.textColor()));

  refreshAllWindows();
  EXPECT_FALSE(p.image);
  pumpMessages();
  EXPECT_TRUE(p.image);
}

TEST_F(PopupWindowTest, StyledButtonFollowsThePressedState) {
  const PopupWindowState& p = popupWindowState();
  const DrawingResources& d = drawingResources();
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 50, 20);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const HGDIOBJ fontBefore = GetCurrentObject(dc, OBJ_FONT);

  for (bool pressed : {false, true}) {
    SCOPED_TRACE(pressed ? "pressed" : "not pressed");
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(p.okButton));
    item.hwndItem = p.okButton;
    item.hDC = dc;
    item.rcItem = {0, 0, 50, 20};
    item.itemState = pressed ? ODS_SELECTED : 0;
    SendMessageA(popup_, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    const StyleCopy& style = pressed ? d.selectedStyle : d.normalStyle;
    const StyleCopy& other = pressed ? d.normalStyle : d.selectedStyle;
    const COLORREF inside = GetPixel(dc, 25, 1);
    bool captionDrawn = false;
    for (int y = 0; y < 20 && !captionDrawn; ++y)
      for (int x = 0; x < 50 && !captionDrawn; ++x)
        captionDrawn = GetPixel(dc, x, y) == style.textColor();
    EXPECT_TRUE(captionDrawn) << pressed;
    EXPECT_TRUE(closeTo(style.fillColor(), inside, 8)) << pressed;
    EXPECT_FALSE(closeTo(other.fillColor(), inside, 8)) << pressed;
    EXPECT_EQ(fontBefore, GetCurrentObject(dc, OBJ_FONT));
  }
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// OK, the message box and Snooze have IDs of their own: a click or a draw
// names its control by that ID alone, whatever handle comes with it.
TEST_F(PopupWindowTest, ClicksAndDrawsAreToldApartByTheControlsIds) {
  const PopupWindowState& p = popupWindowState();
  showPopupMessage("Tea is ready");
  for (int id : {0, 9999, GetDlgCtrlID(p.messageEdit)})
    SendMessageA(popup_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(p.okButton));
  EXPECT_TRUE(IsWindowVisible(popup_));
  EXPECT_EQ("Tea is ready", popupReminder());
  SendMessageA(popup_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(p.okButton), BN_CLICKED), 0);
  EXPECT_FALSE(IsWindowVisible(popup_));
  EXPECT_EQ("", popupReminder());

  for (const bool namesOk : {true, false}) {
    SCOPED_TRACE(namesOk ? "OK's ID" : "the message box's ID");
    const Image drawn = paintedImage(50, 20, [&](HDC dc) {
      RECT all{0, 0, 50, 20};
      FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      DRAWITEMSTRUCT item{};
      item.CtlType = ODT_BUTTON;
      item.CtlID = static_cast<UINT>(GetDlgCtrlID(namesOk ? p.okButton : p.messageEdit));
      item.hwndItem = p.okButton;
      item.hDC = dc;
      item.rcItem = all;
      SendMessageA(popup_, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    });
    ASSERT_EQ(50, drawn.width);
    EXPECT_EQ(namesOk,
              closeTo(drawingResources().normalStyle.fillColor(), drawn.colorAt(48, 1), 8));
  }
}

// The controls, the image and the lines live on the window: it takes them
// along when destroyed, and a new window starts afresh.
TEST_F(PopupWindowTest, ItsStateGoesWithTheWindowAndANewOneStartsAfresh) {
  showPopupMessage("Tea is ready");
  pumpMessages();
  ASSERT_TRUE(popupWindowState().image);
  ASSERT_EQ(1u, popupAdditions());

  destroyPopupWindow();
  EXPECT_FALSE(IsWindow(popup_));
  const PopupWindowState& none = popupWindowState();
  EXPECT_EQ(nullptr, none.window);
  EXPECT_EQ(nullptr, none.messageEdit);
  EXPECT_EQ(nullptr, none.okButton);
  EXPECT_FALSE(none.image);
  EXPECT_TRUE(none.lines.empty());
  EXPECT_FALSE(popupShown());
  // Without a window, a text goes nowhere and nothing counts it.
  showPopupMessage("nobody sees this");
  showPopupLines({{"Missed at 09:00 on 20.07.2031: Tea", "Tea"}});
  bringPopupToFront();
  placePopupWindow();
  refreshPopupWindow();
  hidePopupWindow();
  EXPECT_EQ(0u, popupAdditions());
  EXPECT_EQ("", popupReminder());

  ASSERT_TRUE(createPopupWindow());
  const PopupWindowState& p = popupWindowState();
  EXPECT_TRUE(p.lines.empty());
  EXPECT_EQ(0u, p.additions);
  EXPECT_EQ("", windowText(p.messageEdit));

  // Each window's image, message box and buttons go with it.
  const auto cycle = [] {
    destroyPopupWindow();
    ASSERT_TRUE(createPopupWindow());
    showPopupMessage("Tea is ready");
    pumpMessages();
    ASSERT_TRUE(popupWindowState().image);
  };
  cycle();
  const int before = liveGdiObjects();
  for (int i = 0; i < 10; ++i)
    cycle();
  EXPECT_EQ(before, liveGdiObjects());
}

}  // namespace
