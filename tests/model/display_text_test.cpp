/*
 * Checks how long text is shortened for display, with the full expected string written out for the
 * small cases. displayText cuts one text to a limit in bytes and ends it in "...", and the mark
 * counts toward the limit. displayLines first does this to the single lines and then to the joined
 * result, so a text can be cut twice. A text that fits its limits comes back unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/display_text.h"

TEST(DisplayText, TextsUpToTheLimitStayAsTheyAre) {
  const std::string tenThousand(10000, 'x');
  const std::string cases[] = {"",       "a",         "Water the plants",    "ends in ...",
                               "a\r\nb", tenThousand, std::string(1000, ' ')};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 20));
    // A limit equal to the size is the edge: a comparison that also cut at equality would fail
    // here.
    EXPECT_EQ(displayText(text, text.size()), text);
    EXPECT_EQ(displayText(text, text.size() + 1), text);
    EXPECT_EQ(displayText(text, 10000), text);
  }
}

TEST(DisplayText, ALongerTextKeepsItsStartAndEndsInTheMarkWithinTheLimit) {
  // The kept part is the limit less the three dots: 7 - 3 leaves "abcd". A limit below three still
  // gives the whole mark, so the result can then be longer than its limit.
  struct Case {
    std::string text;
    size_t limit;
    std::string shown;
  };
  const Case cases[] = {
      {"abcdefgh", 7, "abcd..."},
      {"abcdefgh", 4, "a..."},
      {"abcdefgh", 3, "..."},
      {"abcdefgh", 0, "..."},
      {"a", 0, "..."},
      // One character over the limit is cut.
      {"Water the plants", 15, "Water the pl..."},
      // The text's own dots are characters like any other.
      {"Wait......", 9, "Wait....."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.limit));
    EXPECT_EQ(displayText(c.text, c.limit), c.shown);
  }
}

TEST(DisplayText, AMillionCharactersComeDownToTheLimit) {
  std::string text;
  while (text.size() < 1000000)
    text += "Water the plants on the balcony. ";
  text.resize(1000000);
  for (size_t limit : {kListRowTextLimit, kPopupLineLimit, kTaskTextFieldLimit, kPopupTextLimit}) {
    SCOPED_TRACE(::testing::Message() << "limit " << limit);
    [&] {  // an ASSERT ends this row only
      const std::string shown = displayText(text, limit);
      ASSERT_EQ(shown.size(), limit);
      EXPECT_EQ(shown.substr(0, limit - kCutMarkLength), text.substr(0, limit - kCutMarkLength));
      EXPECT_EQ(shown.substr(limit - kCutMarkLength), "...");
    }();
  }
}

// UTF-8 sequences of two to four bytes and a CR LF are never split: the cut
// moves before them. Bytes that follow no lead byte (a single-byte code page's
// letters) are cut where they stand.
TEST(DisplayText, TheCutFallsOnACharacterBoundary) {
  struct Case {
    const char* what;
    std::string text;
    size_t limit;
    std::string shown;
  };
  // Kept apart from the letters that follow in the cases: a hex escape takes every hex digit after
  // it, so "\xA9cdefgh" in one literal would not be this byte and then "cdefgh".
  const std::string e = "\xC3\xA9";               // U+00E9, two bytes
  const std::string euro = "\xE2\x82\xAC";        // U+20AC, three bytes
  const std::string face = "\xF0\x9F\x98\x80";    // U+1F600, four bytes
  const std::string cp1252 = "\x80\x80\x80\x80";  // "€€€€" in code page 1252
  // At limit 6 three bytes would stay, which ends between C3 and A9, so the cut moves back to two
  // and the result has 5 bytes, under the limit. At limit 7 four bytes stay and the sequence is
  // whole.
  const Case cases[] = {
      {"before a two-byte sequence", "ab" + e + "cdefgh", 5, "ab..."},
      {"inside a two-byte sequence", "ab" + e + "cdefgh", 6, "ab..."},
      {"after a two-byte sequence", "ab" + e + "cdefgh", 7, "ab" + e + "..."},
      {"inside a three-byte sequence, after its lead", "a" + euro + "bcdefgh", 5, "a..."},
      {"inside a three-byte sequence, before its last", "a" + euro + "bcdefgh", 6, "a..."},
      {"after a three-byte sequence", "a" + euro + "bcdefgh", 7, "a" + euro + "..."},
      {"a four-byte sequence, one byte in", "a" + face + "bcdefgh", 5, "a..."},
      {"a four-byte sequence, three bytes in", "a" + face + "bcdefgh", 7, "a..."},
      {"after a four-byte sequence", "a" + face + "bcdefgh", 8, "a" + face + "..."},
      {"single-byte letters in that range", cp1252 + cp1252, 6, "\x80\x80\x80..."},
      {"between CR and LF", "ab\r\ncdefgh", 6, "ab..."},
      {"after CR LF", "ab\r\ncdefgh", 7, "ab\r\n..."},
      {"before CR LF", "ab\r\ncdefgh", 5, "ab..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(displayText(c.text, c.limit), c.shown);
  }
}

TEST(DisplayLines, ShortLinesStayAsTheyAre) {
  const std::string cases[] = {"", "one line", "Missed at 09:00 on 20.07.2031: a\r\nWater b",
                               "a\r\n\r\nb\r\n"};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(displayLines(text, 40, 100), text);
  }
}

TEST(DisplayLines, EachLongLineIsCutOnItsOwn) {
  // The line limit does not count the CR LF: 13 characters become 7 and the mark, 10 in all, and
  // the line end follows.
  EXPECT_EQ(displayLines("short\r\n0123456789ABC\r\nlast", 10, 100), "short\r\n0123456...\r\nlast");
  EXPECT_EQ(displayLines("0123456789ABC\r\n0123456789ABCDEF", 10, 100), "0123456...\r\n0123456...");
  EXPECT_EQ(displayLines(std::string(1000000, 'x'), 10, 100), "xxxxxxx...");
}

TEST(DisplayLines, TheWholeIsCutAtItsLimitAfterTheLines) {
  std::string manyLines;
  for (int i = 0; i < 100000; ++i)
    manyLines += "Missed at 09:00 on 20.07.2031: Water the plants\r\n";
  // No line reaches 1000, so only the cut of the whole acts. 497 bytes are 10 lines of 49 and 7
  // more, away from any CR LF.
  const std::string shown = displayLines(manyLines, 1000, 500);
  ASSERT_EQ(shown.size(), 500u);
  EXPECT_EQ(shown.substr(0, 497), manyLines.substr(0, 497));
  EXPECT_EQ(shown.substr(497), "...");
  // A cut line counts with its mark.
  EXPECT_EQ(displayLines("0123456789ABC\r\nlast", 10, 16), "0123456...\r\nlast");
  // After the line cut the text has 10 + 2 + 4 = 16 bytes, one too many here. 12 stay, up to and
  // including the CR LF.
  EXPECT_EQ(displayLines("0123456789ABC\r\nlast", 10, 15), "0123456...\r\n...");
}
