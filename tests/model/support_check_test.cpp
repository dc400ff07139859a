#include <gtest/gtest.h>

#include "support/gdi_count.h"
#include "support/screenshot.h"

// The test tools themselves: a brush made and freed shows in the count, and a
// painted window reads back with its colour.
TEST(TestSupport, GdiCountFollowsObjects) {
  const int before = liveGdiObjects();
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_EQ(liveGdiObjects(), before + 1);
  DeleteObject(brush);
  EXPECT_EQ(liveGdiObjects(), before);
}

TEST(TestSupport, CapturesPaintedWindow) {
  HWND w = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 10, 10, 50, 40,
                           nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(w);
  pumpMessages();
  HDC dc = GetDC(w);
  HBRUSH brush = CreateSolidBrush(RGB(200, 10, 30));
  RECT r{0, 0, 50, 40};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  ReleaseDC(w, dc);
  Image image = captureClient(w);
  ASSERT_EQ(image.width, 50);
  EXPECT_EQ(image.colorAt(25, 20), RGB(200, 10, 30));
  saveArtifact(image, "support_check");
  DestroyWindow(w);
}

TEST(TestSupport, ABitmapThatCannotBeMadeGivesAnEmptyImage) {
  const int before = liveGdiObjects();
  bool painted = false;
  // 4 GB of pixels: no 32-bit process gets such a bitmap.
  const Image image = paintedImage(32768, 32768, [&](HDC) { painted = true; });
  EXPECT_EQ(image.width, 0);
  EXPECT_TRUE(image.pixels.empty());
  EXPECT_FALSE(painted);
  EXPECT_EQ(liveGdiObjects(), before);
}
