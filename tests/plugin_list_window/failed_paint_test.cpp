// A paint whose drawing fails releases everything it took and leaves no
// half-drawn image behind for the next paint to copy.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>

#include "handles.h"
#include "support/gdi_count.h"
#include "support/recorder_window.h"
#include "ui/styled_drawing.h"

namespace {

int drawsStarted = 0;

void drawHalfThenFail(HDC imageDc, HDC) {
  ++drawsStarted;
  RECT half{0, 0, 20, 10};
  FillRect(imageDc, &half, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  throw std::runtime_error("drawing failed");
}

void drawWhole(HDC imageDc, HDC) {
  ++drawsStarted;
  RECT whole{0, 0, 40, 20};
  FillRect(imageDc, &whole, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

TEST(FailedPaint, ReleasesItsContextsAndDropsTheHalfDrawnImage) {
  RecorderWindow window;
  BitmapHandle image;
  // The first paint of the process leaves objects that the platform keeps
  // for later paints; the count starts after it.
  InvalidateRect(window.handle(), nullptr, FALSE);
  EXPECT_THROW(paintFromImage(window.handle(), image, 40, 20, drawHalfThenFail),
               std::runtime_error);
  drawsStarted = 0;
  const int before = liveGdiObjects();
  for (int i = 0; i < 20; ++i) {
    InvalidateRect(window.handle(), nullptr, FALSE);
    EXPECT_THROW(paintFromImage(window.handle(), image, 40, 20, drawHalfThenFail),
                 std::runtime_error);
    EXPECT_FALSE(image) << "no half-drawn image is kept";
    RECT pending{};
    EXPECT_FALSE(GetUpdateRect(window.handle(), &pending, FALSE)) << "the paint still ended";
  }
  EXPECT_EQ(liveGdiObjects(), before) << "neither the bitmap nor the memory DC stays behind";

  paintFromImage(window.handle(), image, 40, 20, drawWhole);
  EXPECT_TRUE(image) << "the next paint builds the image anew";
  EXPECT_EQ(drawsStarted, 21);
}

}  // namespace
