// What the real list window shows, read back from the screen.
#include "book/task_book.h"
#include "list_window_fixture.h"
#include "storage/settings.h"
#include "support/gdi_count.h"
#include "support/screenshot.h"
#include "ui/drawing_resources.h"
#include "windows/list_paint.h"
#include "windows/list_window.h"
#include "windows/list_window_state.h"
#include "windows/window_places.h"

namespace {

constexpr COLORREF kIconColor = RGB(255, 0, 0);
constexpr COLORREF kSeeThrough = RGB(255, 0, 255);

// What MakeStyleGradient paints over a rectangle of the given size.
Image styleReference(StyleCopy& style, int width, int height) {
  return paintedImage(width, height, [&](HDC dc) {
    RECT all{0, 0, width, height};
    MakeStyleGradient(dc, &all, style.item(), true);
  });
}

// The leftmost column of a client rectangle with a pixel of the colour, or -1.
int leftmostIn(const Image& image, const RECT& r, COLORREF color) {
  for (int x = r.left; x < r.right; ++x)
    for (int y = r.top; y < r.bottom; ++y)
      if (image.colorAt(x, y) == color)
        return x;
  return -1;
}

class ListPaintTest : public ListWindowTest {
 protected:
  // Row k in client coordinates (margins 10).
  RECT rowRect(int k) const {
    const Margins& margin = currentSettings().margin;
    const int rowHeight = drawingResources().rowHeight;
    const int left = margin.left;
    const int top = margin.top + k * rowHeight + 1;
    return RECT{left + 1, top, left + listWindowState().innerWidth - 1, top + rowHeight};
  }
  RECT iconRect(int k, int size = 16) const {
    const RECT row = rowRect(k);
    return RECT{row.left, row.top, row.left + size, row.top + size};
  }
  // Does a column of the row, where no text reaches, match the style's gradient?
  void expectRowInStyle(const Image& image, int k, StyleCopy& style) {
    const RECT row = rowRect(k);
    const Image reference = styleReference(style, row.right - row.left, row.bottom - row.top);
    // The right end of the row, where no icon or text reaches.
    for (int dx : {reference.width - 4, reference.width - 2})
      for (int y = 0; y < reference.height; ++y)
        ASSERT_EQ(image.colorAt(row.left + dx, row.top + y), reference.colorAt(dx, y))
            << "row " << k << " at " << dx << "," << y;
  }
  Image show() {
    createWindow();
    pumpMessages();
    return captureClient(window());
  }
};

}  // namespace

TEST_F(ListPaintTest, DefaultLookWithASelectedRowAndAGreyedIcon) {
  TaskBook& book = taskBook();
  DrawingResources& r = drawingResources();
  setTypeIcon(PopupWindow, kIconColor);
  addTask(true, PopupWindow, 8, "Call the bank");
  addTask(true, RunProgram, 9, "Backup");
  addTask(false, PopupWindow, 7, "Water plants");
  book.select(1);
  int selected = book.selectedIndex();
  book.editTasks().orderTasks(selected);
  book.select(selected);
  ASSERT_EQ(book.selectedIndex(), 1);
  ASSERT_FALSE(book.tasks().at(2).active());
  const Image image = show();
  saveArtifact(image, "list_window_default");
  ASSERT_EQ(image.width, 200);
  ASSERT_EQ(image.height, 100);

  // The whole window in the normal style, outside the list area.
  const Image background = styleReference(r.normalStyle, 200, 100);
  for (POINT p : {POINT{0, 0}, POINT{5, 50}, POINT{100, 95}, POINT{199, 99}})
    EXPECT_EQ(image.colorAt(p.x, p.y), background.colorAt(p.x, p.y)) << p.x << "," << p.y;

  expectRowInStyle(image, 0, r.normalStyle);
  expectRowInStyle(image, 1, r.selectedStyle);
  expectRowInStyle(image, 2, r.normalStyle);
  EXPECT_GT(image.countIn(rowRect(0), r.normalStyle.textColor()), 10);
  EXPECT_GT(image.countIn(rowRect(1), r.selectedStyle.textColor()), 10);
  EXPECT_EQ(image.countIn(rowRect(1), r.normalStyle.textColor()), 0);
  EXPECT_GT(image.countIn(rowRect(2), r.normalStyle.textColor()), 10)
      << "the text colour does not depend on the active flag";

  // The active task's icon in colour, the inactive one's greyed.
  EXPECT_EQ(image.countIn(iconRect(0), kIconColor), 16 * 16);
  EXPECT_EQ(image.countIn(iconRect(1), kIconColor), 0) << "a run task has no icon here";
  EXPECT_EQ(image.countIn(iconRect(2), kIconColor), 0);
  EXPECT_GT(image.countIn(iconRect(2), GetSysColor(COLOR_3DSHADOW)), 16 * 8);

  // Below the last row, the list background.
  const RECT below{rowRect(3).left, rowRect(3).top, rowRect(3).right, 90};
  EXPECT_EQ(image.countIn(below, currentSettings().listBackgroundColor),
            (below.right - below.left) * (below.bottom - below.top));
}

TEST_F(ListPaintTest, TextStartsBesideTheIconOrAtTheEdge) {
  WindowPlaces places = windowPlaces();
  places.listHeight = 120;
  setWindowPlaces(places);
  makeResources(24);
  setTypeIcon(PopupWindow, kIconColor, 16);
  addTask(true, PopupWindow, 8, "HHHH");
  addTask(true, RunProgram, 9, "HHHH");
  auto unknownType = static_cast<TaskType>(9);
  addTask(true, unknownType, 10, "HHHH");
  const Image image = show();
  const COLORREF text = drawingResources().normalStyle.textColor();
  const int listLeft = currentSettings().margin.left;
  // 1 + 24 + 24 / 6 with an icon; H's stem lies at most two pixels in.
  const int withIcon = leftmostIn(image, rowRect(0), text) - listLeft;
  EXPECT_GE(withIcon, 29);
  EXPECT_LE(withIcon, 31);
  for (int k : {1, 2}) {
    const int plain = leftmostIn(image, rowRect(k), text) - listLeft;
    EXPECT_GE(plain, 1) << "row " << k;
    EXPECT_LE(plain, 3) << "row " << k;
  }
}

// The width from the first to the last column that holds the colour, or 0.
int inkWidth(const Image& image, const RECT& area, COLORREF color) {
  int left = -1;
  int right = -1;
  for (int x = area.left; x < area.right; ++x)
    for (int y = area.top; y < area.bottom; ++y)
      if (image.colorAt(x, y) == color) {
        if (left < 0)
          left = x;
        right = x;
      }
  return left < 0 ? 0 : right - left + 1;
}

// The ink width of a text drawn on one line with the plug-in font.
int referenceInkWidth(const char* text, UINT flags) {
  const Image reference = paintedImage(300, 40, [&](HDC dc) {
    RECT all{0, 0, 300, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectObject(dc, drawingResources().pluginFont.get());
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text, -1, &all, DT_SINGLELINE | flags);
  });
  return inkWidth(reference, RECT{0, 0, 300, 40}, RGB(255, 255, 255));
}

// An ampersand in a task's text is a character like any other, not the
// prefix that underlines the next one: with prefix processing the eight
// ampersands would show as four.
TEST_F(ListPaintTest, AmpersandsInTheTextAreShown) {
  const char* const text = "&&&&&&&&";
  addTask(true, RunProgram, 8, text);
  const Image image = show();
  const int asCharacters = referenceInkWidth(text, DT_NOPREFIX);
  const int asPrefixes = referenceInkWidth(text, 0);
  ASSERT_GT(asCharacters - asPrefixes, 8) << "the two renderings must differ clearly";
  EXPECT_EQ(inkWidth(image, rowRect(0), drawingResources().normalStyle.textColor()), asCharacters);
}

TEST_F(ListPaintTest, EmptyListShowsNoTasksAtTheTopCentre) {
  for (bool seeThrough : {false, true}) {
    SCOPED_TRACE(seeThrough ? "see-through" : "opaque");
    Settings& settings = currentSettings();
    settings.sctEnabled = seeThrough;
    settings.sctColor = kSeeThrough;
    settings.listBackgroundColor = RGB(0, 0, 64);
    makeResources();
    const Image image = show();
    saveArtifact(image, seeThrough ? "list_window_empty_see_through" : "list_window_empty");
    const DrawingResources& r = drawingResources();
    const COLORREF text = r.normalStyle.textColor();
    const int rh = r.rowHeight;
    // The text stands in the band, horizontally centred.
    const RECT band{10, 10, 190, 10 + rh};
    EXPECT_GT(image.countIn(band, text), 10);
    // DT_CENTER puts the text's extent in the middle of the band.
    HDC dc = GetDC(window());
    HGDIOBJ previous = SelectObject(dc, r.pluginFont.get());
    SIZE extent{};
    GetTextExtentPoint32A(dc, "<no tasks>", 10, &extent);
    SelectObject(dc, previous);
    ReleaseDC(window(), dc);
    const int start = band.left + (band.right - band.left - extent.cx) / 2;
    // Ink is any pixel off the band's fill, smoothed edges included.
    const COLORREF bandFill = settings.listBackgroundColor;
    const RECT beforeText{band.left, band.top, start, band.bottom};
    const RECT inText{start, band.top, start + extent.cx, band.bottom};
    const RECT pastText{start + extent.cx, band.top, band.right, band.bottom};
    EXPECT_EQ(image.countIn(beforeText, bandFill), (start - band.left) * rh);
    EXPECT_LT(image.countIn(RECT{start, band.top, start + 4, band.bottom}, bandFill), 4 * rh)
        << "the text begins at the start of its extent";
    EXPECT_LT(image.countIn(inText, bandFill), extent.cx * rh);
    EXPECT_EQ(image.countIn(pastText, bandFill), (band.right - start - extent.cx) * rh);
    // Under the band, the list area's own fill alone.
    const RECT rest{10, 10 + rh, 190, 90};
    const COLORREF fill = seeThrough ? kSeeThrough : settings.listBackgroundColor;
    EXPECT_EQ(image.countIn(rest, fill), 180 * (80 - rh));
    if (seeThrough) {
      EXPECT_EQ(image.colorAt(12, 12), settings.listBackgroundColor) << "the band";
      EXPECT_EQ(image.colorAt(0, 0), kSeeThrough) << "the window background";
    }
    destroyListWindow();
  }
}

TEST_F(ListPaintTest, SeeThroughColourLeavesOnlyTheSelectedRowPainted) {
  currentSettings().sctEnabled = true;
  currentSettings().sctColor = kSeeThrough;
  makeResources();
  setTypeIcon(PopupWindow, kIconColor);
  addTask(true, PopupWindow, 8, "Selected");
  addTask(true, PopupWindow, 9, "Plain");
  taskBook().select(0);
  const Image image = show();
  saveArtifact(image, "list_window_see_through");

  // Margins, the unselected row and the rest of the list area: see-through.
  for (POINT p : {POINT{0, 0}, POINT{5, 50}, POINT{195, 95}})
    EXPECT_EQ(image.colorAt(p.x, p.y), kSeeThrough) << p.x << "," << p.y;
  const RECT plain = rowRect(1);
  const RECT beside{plain.right - 40, plain.top, plain.right, plain.bottom};
  DrawingResources& r = drawingResources();
  EXPECT_EQ(image.countIn(beside, kSeeThrough), 40 * r.rowHeight);
  EXPECT_EQ(image.countIn(iconRect(1), kIconColor), 16 * 16) << "icons stand on the colour";
  EXPECT_GT(image.countIn(plain, r.normalStyle.textColor()), 10);
  expectRowInStyle(image, 0, r.selectedStyle);
}

TEST_F(ListPaintTest, ImpossibleStatesDrawWhatExists) {
  struct Case {
    const char* name;
    int marginLeft;
    int tasks;
    int scrollOffset;
    int selectedIndex;
  };
  const Case cases[] = {
      {"no list area", 195, 2, 0, 0},
      {"offset past the list", 10, 2, 5, -1},
      {"selection past the list", 10, 2, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    [&] {  // an ASSERT ends this row only
      TaskBook& book = taskBook();
      Settings& settings = currentSettings();
      DrawingResources& r = drawingResources();
      book.editTasks().clear();
      for (int i = 0; i < c.tasks; ++i)
        addTask(true, PopupWindow, 8 + i, "Task");
      settings.margin.left = c.marginLeft;
      book.scrollTo(c.scrollOffset);
      book.select(c.selectedIndex);
      const Image image = show();
      ASSERT_EQ(image.width, 200);
      const COLORREF text = r.normalStyle.textColor();
      const COLORREF selectedText = r.selectedStyle.textColor();
      EXPECT_EQ(image.count(selectedText), 0) << "nothing is highlighted";
      if (c.marginLeft > 100) {
        const Image background = styleReference(r.normalStyle, 200, 100);
        EXPECT_EQ(image.pixels, background.pixels) << "the background alone";
      } else if (c.scrollOffset >= c.tasks) {
        EXPECT_EQ(image.countIn(RECT{10, 10, 190, 90}, settings.listBackgroundColor), 180 * 80)
            << "an empty list area, without <no tasks>";
        (void)text;
      } else {
        EXPECT_GT(image.countIn(rowRect(0), text), 10);
        EXPECT_GT(image.countIn(rowRect(1), text), 10);
      }
      destroyListWindow();
    }();
  }
}

TEST_F(ListPaintTest, PaintsCopyTheImageUntilARefresh) {
  for (int i = 0; i < 3; ++i)
    addTask(true, PopupWindow, 8 + i, "Task");
  show();
  const ListWindowState& list = listWindowState();
  ASSERT_TRUE(list.image);
  const HBITMAP built = list.image.get();
  InvalidateRect(window(), nullptr, FALSE);
  UpdateWindow(window());
  EXPECT_EQ(list.image.get(), built) << "a plain repaint keeps the image";

  // Rebuilds release what they make: the count settles.
  auto rebuild = [&] {
    refreshList();
    UpdateWindow(window());
  };
  rebuild();
  const int before = liveGdiObjects();
  for (int i = 0; i < 20; ++i)
    rebuild();
  EXPECT_EQ(liveGdiObjects(), before);
  EXPECT_TRUE(list.image);
}
