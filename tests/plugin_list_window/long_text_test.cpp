// Rows of tasks whose text is far longer than any row: the row is drawn from
// the start of the text cut at the row limit, and ends in "..." where the row
// ends; a text at the limit is drawn as it always was.
#include <string>

#include "list_window_fixture.h"
#include "model/display_text.h"
#include "storage/settings.h"
#include "support/screenshot.h"
#include "ui/drawing_resources.h"
#include "windows/list_window_state.h"
#include "windows/window_places.h"

namespace {

class LongTextTest : public ListWindowTest {
 protected:
  // Row k in client coordinates.
  RECT rowRect(int k) const {
    const Margins& margin = currentSettings().margin;
    const int rowHeight = drawingResources().rowHeight;
    const int top = margin.top + k * rowHeight + 1;
    return RECT{margin.left + 1, top, margin.left + listWindowState().innerWidth - 1,
                top + rowHeight};
  }

  // The pixels of rows a and b that differ, over the columns [from, to) of a row.
  int differingPixels(const Image& image, int a, int b, int from, int to) const {
    const RECT ra = rowRect(a);
    const RECT rb = rowRect(b);
    int differing = 0;
    for (int dx = from; dx < to; ++dx)
      for (int dy = 0; dy < ra.bottom - ra.top; ++dy)
        if (image.at(ra.left + dx, ra.top + dy) != image.at(rb.left + dx, rb.top + dy))
          ++differing;
    return differing;
  }
};

std::string wordsOf(size_t length) {
  std::string text;
  while (text.size() < length)
    text += "Water the plants on the balcony. ";
  text.resize(length);
  return text;
}

}  // namespace

TEST_F(LongTextTest, AMillionCharacterRowShowsItsStartCutWithAMark) {
  const std::string million = wordsOf(1000000);
  // By time: row 0 at the limit, row 1 a million characters, row 2 one over the limit.
  addTask(true, RunProgram, 8, million.substr(0, kListRowTextLimit).c_str());
  addTask(true, RunProgram, 9, million.c_str());
  addTask(true, RunProgram, 10, million.substr(0, kListRowTextLimit + 1).c_str());
  createWindow();
  pumpMessages();
  const Image image = captureClient(window());
  saveArtifact(image, "list_window_long_text");
  ASSERT_EQ(image.height, listWindowSize().cy);

  const int width = rowRect(0).right - rowRect(0).left;
  EXPECT_GT(image.countIn(rowRect(1), drawingResources().normalStyle.textColor()), 10);
  // The same start as the row that holds the limit's text whole...
  EXPECT_EQ(differingPixels(image, 0, 1, 0, width / 3), 0);
  // ...but where that row is clipped, the cut one ends in its mark.
  EXPECT_GT(differingPixels(image, 0, 1, width / 2, width), 10);
  // A million characters show exactly what one over the limit shows.
  EXPECT_EQ(differingPixels(image, 1, 2, 0, width), 0);
}
