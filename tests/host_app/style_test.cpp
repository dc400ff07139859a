/*
 * Checks the style that the host offers to plug-ins, from the text of a style file to painted
 * pixels. StyleTest writes a temporary file, reloads the style and reads the items back through
 * GetSettingPtr, as a plug-in would. The StyleFileTest cases call applyStyleText on a local
 * HostStyle and need no file. Painting goes into a Canvas, a memory bitmap whose pixels can be
 * read back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "host_api.h"
#include "style/style_file.h"
#include "app/host_window.h"
#include "style/style.h"
#include "support/gdi_count.h"

namespace {

COLORREF colorAt(void* item, size_t offset) {
  uint32_t value;
  // Items are plain memory to a plug-in, with each colour at a fixed byte offset. Copying the
  // bytes works whatever the alignment.
  std::memcpy(&value, static_cast<const char*>(item) + offset, sizeof value);
  return value;
}

std::string tempFile(const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name;
}

class StyleTest : public testing::Test {
 protected:
  void TearDown() override {
    DeleteFileA(path.c_str());
    // The style is shared by the whole process. The path is reset before the reload, because a
    // reload reads the path that was set last.
    setStyleFilePath("");
    reloadHostStyle();
  }
  void useStyleFile(const std::string& text) {
    // Binary mode keeps the line ends as the test wrote them. The temporary stream closes at the
    // end of this statement, so the file is complete before anything reads it. Callers still have
    // to trigger the reload.
    std::ofstream(path, std::ios::binary) << text;
    setStyleFilePath(path);
  }
  std::string path = tempFile("host_app_style.rc");
};

TEST_F(StyleTest, DefaultItemsAreVisiblyDifferent) {
  // A style file that does not exist is no problem to report; the built-in values apply.
  setStyleFilePath(tempFile("host_app_no_such_style.rc"));
  EXPECT_TRUE(reloadHostStyle().empty());
  // Item 1 is the normal item and item 5 the selected one, as the comparisons with the defaults
  // confirm.
  void* normal = GetSettingPtr(1);
  void* selected = GetSettingPtr(5);
  ASSERT_NE(normal, nullptr);
  ASSERT_NE(selected, nullptr);
  const HostStyle defaults = defaultHostStyle();
  EXPECT_EQ(colorAt(normal, kStyleFillColorOffset), defaults.normal.color);
  EXPECT_EQ(colorAt(normal, kStyleTextColorOffset), defaults.normal.textColor);
  EXPECT_EQ(colorAt(selected, kStyleFillColorOffset), defaults.selected.color);
  EXPECT_NE(colorAt(normal, kStyleFillColorOffset), colorAt(selected, kStyleFillColorOffset));
  EXPECT_NE(colorAt(normal, kStyleTextColorOffset), colorAt(selected, kStyleTextColorOffset));
}

TEST_F(StyleTest, StyleFileSetsTheColoursThatPluginsRead) {
  void* normal = GetSettingPtr(1);
  useStyleFile(
      "# comment\r\n"
      "normal.color: #102030\r\n"
      "normal.textColor: #A0B0C0\r\n"
      "selected.color: #FF8000\n"
      "selected.textColor: #000000\n");
  EXPECT_TRUE(reloadHostStyle().empty());
  EXPECT_EQ(GetSettingPtr(1), normal);  // pointers stay valid across a reload
  // The file gives red first, while a COLORREF keeps red in its lowest byte: #102030 is stored as
  // 0x00302010.
  EXPECT_EQ(colorAt(normal, kStyleFillColorOffset), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(colorAt(normal, kStyleTextColorOffset), RGB(0xA0, 0xB0, 0xC0));
  EXPECT_EQ(colorAt(GetSettingPtr(5), kStyleFillColorOffset), RGB(0xFF, 0x80, 0x00));
  EXPECT_EQ(colorAt(GetSettingPtr(5), kStyleTextColorOffset), RGB(0, 0, 0));
}

TEST_F(StyleTest, ReconfigureReReadsTheStyleFile) {
  useStyleFile("normal.color: #010101\n");
  reloadHostStyle();
  useStyleFile("normal.color: #020202\n");
  // No direct reload follows the second file, so the new colour can come just from the broadcast.
  broadcastReconfigure();
  EXPECT_EQ(colorAt(GetSettingPtr(1), kStyleFillColorOffset), RGB(2, 2, 2));
}

TEST(StyleFileTest, EveryKeyIsReadAndBadLinesAreReported) {
  HostStyle style = defaultHostStyle();
  // Good lines take effect even though others in the same text are bad. Lines count from 1, and
  // the problems come in line order.
  const auto problems = applyStyleText(
      "normal.colorTo: #010203\n"
      "normal.gradient: horizontal\n"
      "normal.borderColor: #040506\n"
      "normal.borderWidth: 2\n"
      "normal.font: Courier New\n"
      "normal.fontHeight: 15\n"
      "selected.bold: true\n"
      "normal.color: red\n"         // 8: not #RRGGBB
      "normal.fontHeight: -3\n"     // 9: not a positive height
      "toolbar.color: #000000\n"    // 10: no such item
      "selected.shadow: #000000\n"  // 11: no such key
      "just words\n",               // 12
      style);
  EXPECT_EQ(style.normal.colorTo, RGB(1, 2, 3));
  EXPECT_EQ(style.normal.gradient, GradientDirection::Horizontal);
  EXPECT_EQ(style.normal.borderColor, RGB(4, 5, 6));
  EXPECT_EQ(style.normal.borderWidth, 2);
  EXPECT_STREQ(style.normal.fontFace, "Courier New");
  EXPECT_EQ(style.normal.fontHeight, 15);
  EXPECT_EQ(style.selected.fontWeight, FW_BOLD);
  EXPECT_EQ(style.normal.color, defaultHostStyle().normal.color);
  ASSERT_EQ(problems.size(), 5u);
  EXPECT_EQ(problems[0], "line 8: normal.color: red");
  EXPECT_EQ(problems[4], "line 12: just words");
}

TEST(StyleFileTest, BoldReadsTheBooleanWordsOfTheSettingsFiles) {
  struct Case {
    const char* text;
    int weight;  // 0: the line is not understood
  };
  const Case cases[] = {
      {"true", FW_BOLD},    {"YES", FW_BOLD},  {"On", FW_BOLD},    {"1", FW_BOLD},
      {"false", FW_NORMAL}, {"no", FW_NORMAL}, {"OFF", FW_NORMAL}, {"0", FW_NORMAL},
      {"bold", 0},          {"2", 0},          {"onn", 0},         {"", 0},
  };
  for (const Case& c : cases) {
    HostStyle style = defaultHostStyle();
    // A weight that is neither bold nor normal shows whether a line that was not understood left
    // the field alone.
    style.selected.fontWeight = FW_THIN;
    const auto problems = applyStyleText(std::string("selected.bold: ") + c.text + "\n", style);
    EXPECT_EQ(problems.size(), c.weight ? 0u : 1u) << '"' << c.text << '"';
    EXPECT_EQ(style.selected.fontWeight, c.weight ? c.weight : FW_THIN) << '"' << c.text << '"';
  }
}

TEST_F(StyleTest, CreateStyleFontHasTheItemsPositiveHeight) {
  for (int height : {12, 20}) {
    SCOPED_TRACE(::testing::Message() << "font height " << height);
    [&] {  // an ASSERT ends this row only
      useStyleFile("normal.fontHeight: " + std::to_string(height) + "\n");
      reloadHostStyle();
      HFONT font = CreateStyleFont(GetSettingPtr(1));
      ASSERT_NE(font, nullptr);
      LOGFONTA description{};
      GetObjectA(font, sizeof description, &description);
      // GDI reads a positive lfHeight as the height of the character cell and a negative one as
      // that of the characters alone, so the sign matters here.
      EXPECT_EQ(description.lfHeight, height);
      // The file sets nothing but the height, so the face is the default one.
      EXPECT_STREQ(description.lfFaceName, "Tahoma");
      DeleteObject(font);
    }();
  }
}

// A 32-bit memory bitmap to paint into and read back.
struct Canvas {
  Canvas(int w, int h) : width(w), height(h) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    // A negative height stores the top row first, so a pixel is found at y * width + x. Rows of
    // 32-bit pixels need no padding.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc = CreateCompatibleDC(nullptr);
    bitmap =
        CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    previous = SelectObject(dc, bitmap);
  }
  ~Canvas() {
    // The old bitmap is selected back first, because GDI does not delete a bitmap that is still
    // selected into a device context.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  COLORREF at(int x, int y) const {
    // GDI may hold drawing calls back in a batch; they must be finished before the memory is read.
    GdiFlush();
    const uint32_t rgb = bits[y * width + x];
    // The bitmap keeps a pixel as 0x00RRGGBB, the reverse of a COLORREF, so the bytes are taken
    // apart and put together again.
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  int width, height;
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
  uint32_t* bits = nullptr;
};

TEST_F(StyleTest, MakeStyleGradientPaintsTheFillAndTheBorder) {
  useStyleFile(
      "normal.gradient: solid\nnormal.color: #336699\nnormal.borderColor: #FF0000\n"
      "selected.gradient: vertical\nselected.color: #000000\nselected.colorTo: #FFFFFF\n");
  reloadHostStyle();
  Canvas canvas(40, 30);
  // Right and bottom are exclusive, so the painted pixels run from 5 to 34 across and from 5 to 24
  // down. The border is therefore expected at 34 and 24.
  RECT rect{5, 5, 35, 25};

  MakeStyleGradient(canvas.dc, &rect, GetSettingPtr(1), true);
  EXPECT_EQ(canvas.at(20, 15), RGB(0x33, 0x66, 0x99));
  for (POINT edge : {POINT{5, 15}, POINT{34, 15}, POINT{20, 5}, POINT{20, 24}})
    EXPECT_EQ(canvas.at(edge.x, edge.y), RGB(0xFF, 0, 0)) << edge.x << "," << edge.y;
  EXPECT_EQ(canvas.at(4, 15), RGB(0, 0, 0));  // nothing outside the rectangle

  MakeStyleGradient(canvas.dc, &rect, GetSettingPtr(1), false);
  // Without a border the fill reaches the edge pixel that was red before.
  EXPECT_EQ(canvas.at(5, 15), RGB(0x33, 0x66, 0x99));

  // A vertical gradient runs from the fill colour at the top to colorTo at the bottom.
  MakeStyleGradient(canvas.dc, &rect, GetSettingPtr(5), false);
  // The bounds leave room for rounding. Over 20 rows from black to white, row 6 is about 1/20 of
  // the way, near 13, and row 24 about 19/20, near 242.
  EXPECT_LT(GetRValue(canvas.at(20, 6)), 40);
  EXPECT_GT(GetRValue(canvas.at(20, 24)), 215);
  // Two pixels of one row match, so the colour changes downwards and not across.
  EXPECT_EQ(canvas.at(20, 6), canvas.at(30, 6));
}

TEST_F(StyleTest, MakeStyleGradientLeavesNoGdiObjectsBehind) {
  Canvas canvas(64, 32);
  RECT rect{0, 0, 64, 32};
  // One call before counting, so that objects made once at first use are not taken for a leak.
  MakeStyleGradient(canvas.dc, &rect, GetSettingPtr(1), true);
  const int before = liveGdiObjects();
  for (int i = 0; i < 1000; ++i)
    MakeStyleGradient(canvas.dc, &rect, GetSettingPtr(i % 2 ? 1 : 5), i % 3 == 0);
  EXPECT_EQ(liveGdiObjects(), before);
}

}  // namespace
