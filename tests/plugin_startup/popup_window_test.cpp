#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/host_window.h"
#include "plugin_startup/startup_fixture.h"
#include "plugin_state.h"
#include "windows/list_window.h"
#include "windows/popup_window.h"
#include "storage/settings.h"
#include "support/screenshot.h"

namespace {

std::string windowText(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Gradients step their colour a little from row to row.
bool closeTo(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

RECT screenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

class PopupWindowTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    setSetting("Tickwarden.popupWindow.x:", 150);
    setSetting("Tickwarden.popupWindow.y:", 120);
    configure();
    ASSERT_TRUE(createPopupWindow());
    popup_ = pluginState().popupWindow;
  }

  HWND popup_ = nullptr;
};

TEST_F(PopupWindowTest, CreatedHiddenWithItsClassGeometryAndControls) {
  const PluginState& s = pluginState();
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

  const LONG editStyle = GetWindowLongA(s.popupMessageEdit, GWL_STYLE);
  const LONG wanted = ES_READONLY | ES_AUTOVSCROLL | ES_MULTILINE | ES_CENTER | WS_VISIBLE;
  EXPECT_EQ(wanted, editStyle & wanted);
  EXPECT_FALSE(editStyle & WS_BORDER);
  EXPECT_EQ(s.pluginFont.get(),
            reinterpret_cast<HFONT>(SendMessageA(s.popupMessageEdit, WM_GETFONT, 0, 0)));
  EXPECT_EQ("OK", windowText(s.popupOkButton));
  EXPECT_EQ(BS_OWNERDRAW, GetWindowLongA(s.popupOkButton, GWL_STYLE) & BS_TYPEMASK);

  const struct {
    HWND control;
    RECT expected;
  } children[] = {{s.popupMessageEdit, {10, 20, 230, 80}},
                  {s.popupOkButton, {95, 85, 145, 85 + s.titleHeight}}};
  for (const auto& child : children) {
    RECT r = screenRect(child.control);
    MapWindowPoints(nullptr, popup_, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(child.expected.left, r.left);
    EXPECT_EQ(child.expected.top, r.top);
    EXPECT_EQ(child.expected.right, r.right);
    EXPECT_EQ(child.expected.bottom, r.bottom);
    EXPECT_EQ(0, GetDlgCtrlID(child.control));
  }
}

TEST_F(PopupWindowTest, ShowReplacesTheTextAndKeepsThePosition) {
  showPopupMessage("first message");
  EXPECT_TRUE(IsWindowVisible(popup_));
  EXPECT_EQ("first message", windowText(pluginState().popupMessageEdit));
  SetWindowPos(popup_, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  showPopupMessage("");
  EXPECT_EQ("", windowText(pluginState().popupMessageEdit));
  showPopupMessage("second message");
  EXPECT_TRUE(IsWindowVisible(popup_));
  EXPECT_EQ("second message", windowText(pluginState().popupMessageEdit));
  EXPECT_EQ(300, screenRect(popup_).left);
  EXPECT_EQ(200, screenRect(popup_).top);
}

TEST_F(PopupWindowTest, OkHidesAndKeepsTheText) {
  showPopupMessage("time to go");
  SendMessageA(pluginState().popupOkButton, BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindowVisible(popup_));
  EXPECT_EQ("time to go", windowText(pluginState().popupMessageEdit));
}

TEST_F(PopupWindowTest, PositionChangesReachTheSettingsValues) {
  PluginState& s = pluginState();
  SetWindowPos(popup_, nullptr, 333, 222, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(333, s.settings.popupWindowX);
  EXPECT_EQ(222, s.settings.popupWindowY);
  SetWindowPos(popup_, nullptr, -50, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(-50, s.settings.popupWindowX);
  // Showing and hiding leave the remembered position alone.
  showPopupMessage("x");
  ShowWindow(popup_, SW_HIDE);
  EXPECT_EQ(-50, s.settings.popupWindowX);
  EXPECT_EQ(10, s.settings.popupWindowY);
  // A reconfigure reads the stored position back.
  configure();
  EXPECT_EQ(150, s.settings.popupWindowX);
}

TEST_F(PopupWindowTest, MessageBoxColoursComeFromTheNormalStyle) {
  const PluginState& s = pluginState();
  HDC dc = CreateCompatibleDC(nullptr);
  const LRESULT brush = SendMessageA(popup_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(s.popupMessageEdit));
  EXPECT_EQ(reinterpret_cast<LRESULT>(s.normalFillBrush.get()), brush);
  EXPECT_EQ(s.normalStyle.textColor(), GetTextColor(dc));
  EXPECT_EQ(TRANSPARENT, GetBkMode(dc));
  DeleteDC(dc);
}

TEST_F(PopupWindowTest, PaintsTitleBandAndTextOnceIntoItsImage) {
  const PluginState& s = pluginState();
  showPopupMessage("Tea is ready");
  pumpMessages();
  const HBITMAP image = s.popupImage.get();
  ASSERT_NE(nullptr, image);
  InvalidateRect(popup_, nullptr, FALSE);
  pumpMessages();
  EXPECT_EQ(image, s.popupImage.get());

  const Image shot = captureClient(popup_);
  saveArtifact(shot, "popup_window");
  // The host's default items are vertical gradients that start at their fill colour.
  EXPECT_EQ(s.selectedStyle.fillColor(), shot.colorAt(2, 2));
  EXPECT_TRUE(closeTo(s.normalStyle.fillColor(), shot.colorAt(5, 1), 3));
  EXPECT_TRUE(shot.contains(s.selectedStyle.textColor()));
  EXPECT_TRUE(shot.contains(s.normalStyle.textColor()));

  refreshAllWindows();
  EXPECT_FALSE(s.popupImage);
  pumpMessages();
  EXPECT_TRUE(s.popupImage);
}

TEST_F(PopupWindowTest, StyledButtonFollowsThePressedState) {
  const PluginState& s = pluginState();
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 50, 20);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const HGDIOBJ fontBefore = GetCurrentObject(dc, OBJ_FONT);

  for (bool pressed : {false, true}) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.hwndItem = s.popupOkButton;
    item.hDC = dc;
    item.rcItem = {0, 0, 50, 20};
    item.itemState = pressed ? ODS_SELECTED : 0;
    SendMessageA(popup_, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    const StyleCopy& style = pressed ? s.selectedStyle : s.normalStyle;
    const StyleCopy& other = pressed ? s.normalStyle : s.selectedStyle;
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

}  // namespace
