/*
 * Checks the slit, a window that takes in other windows and stacks them from top to bottom. The
 * fixture makes two popups of 50 by 20 and 80 by 30 and sends the slit its add, remove and update
 * messages with the popup's handle in lParam. The tests then compare the slit's contents, the
 * places of the windows and the slit's own size.
 */
#include "slit/slit.h"

#include <gtest/gtest.h>

#include "host_api.h"

namespace {

HWND makePopup(int width, int height) {
  return CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 300, 300, width,
                         height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Where the window stands in the slit's client area.
POINT placeInSlit(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  POINT corner{rect.left, rect.top};
  // GetWindowRect gives screen coordinates even for a child window, so the corner is converted.
  ScreenToClient(slitWindow(), &corner);
  return corner;
}

SIZE slitSize() {
  RECT rect;
  GetWindowRect(slitWindow(), &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

class SlitTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(createSlitWindow(GetModuleHandleA(nullptr)), nullptr); }
  void TearDown() override {
    destroySlitWindow();
    // One test destroys this popup itself; the call then simply fails.
    DestroyWindow(small);
    DestroyWindow(large);
  }
  void send(UINT message, HWND window) {
    SendMessageA(slitWindow(), message, 0, reinterpret_cast<LPARAM>(window));
  }
  HWND small = makePopup(50, 20);
  HWND large = makePopup(80, 30);
};

TEST_F(SlitTest, StacksWindowsAndReleasesThem) {
  EXPECT_FALSE(IsWindowVisible(slitWindow()));

  send(kSlitMsgAdd, small);
  send(kSlitMsgAdd, large);
  send(kSlitMsgAdd, small);  // already in: stays once

  EXPECT_TRUE(IsWindowVisible(slitWindow()));
  EXPECT_EQ(slitContents(), (std::vector<HWND>{small, large}));
  EXPECT_EQ(GetParent(small), slitWindow());
  const POINT first = placeInSlit(small);
  const POINT second = placeInSlit(large);
  EXPECT_EQ(first.x, kSlitPadding);
  EXPECT_EQ(first.y, kSlitPadding);
  EXPECT_EQ(second.x, kSlitPadding);
  // The second window starts below the first one's 20 pixels, with padding above and below that
  // window. The slit is as wide as the wider window, 80, plus padding on both sides.
  EXPECT_EQ(second.y, kSlitPadding + 20 + kSlitPadding);
  EXPECT_EQ(slitSize().cx, 80 + 2 * kSlitPadding);
  EXPECT_EQ(slitSize().cy, 20 + 30 + 3 * kSlitPadding);

  send(kSlitMsgRemove, small);

  EXPECT_EQ(slitContents(), std::vector<HWND>{large});
  EXPECT_EQ(GetParent(small), nullptr);
  // A released window must be a popup again; clearing the parent alone does not change its style
  // bits.
  EXPECT_TRUE(GetWindowLongPtrA(small, GWL_STYLE) & WS_POPUP);
  EXPECT_FALSE(GetWindowLongPtrA(small, GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(placeInSlit(large).y, kSlitPadding);
  EXPECT_EQ(slitSize().cy, 30 + 2 * kSlitPadding);

  send(kSlitMsgRemove, large);
  EXPECT_TRUE(slitContents().empty());
  EXPECT_FALSE(IsWindowVisible(slitWindow()));
}

TEST_F(SlitTest, UpdateFitsTheSlitToANewSizeAndDropsDestroyedWindows) {
  send(kSlitMsgAdd, small);
  send(kSlitMsgAdd, large);
  SetWindowPos(large, nullptr, 0, 0, 120, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  DestroyWindow(small);

  // Names just the resized window, yet the destroyed one has to go too, so the remaining window
  // moves to the top.
  send(kSlitMsgUpdate, large);

  EXPECT_EQ(slitContents(), std::vector<HWND>{large});
  EXPECT_EQ(placeInSlit(large).y, kSlitPadding);
  EXPECT_EQ(slitSize().cx, 120 + 2 * kSlitPadding);
  EXPECT_EQ(slitSize().cy, 40 + 2 * kSlitPadding);
}

}  // namespace
