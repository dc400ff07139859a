// Typed reads through the exported functions: values, defaults, bad text.
#include <vector>

#include "host_api.h"
#include "settings_fixture.h"
#include "settings/settings_store.h"

namespace {

// Keeps one path, values.rc in the test's own folder, and lets a test replace the whole file with
// a single key as often as it likes. The loops over case tables rely on this: each row starts from
// a file that holds nothing but its own value.
class ReadValues : public SettingsFileTest {
 protected:
  void SetUp() override {
    // Has to run first, because pathOf builds on folder_, which is empty until the base has set
    // it.
    SettingsFileTest::SetUp();
    file_ = pathOf("values.rc");
  }
  // A fresh file with one line "k: <value>".
  void withValue(const std::string& value) {
    writeFileBytes(file_, "k: " + value + "\r\n");
    // The store notices a change on disk only after an end of message. Without this call the
    // second row of a table would still read the value of the first.
    endOfMessageSettings();
  }
  std::string file_;
};

TEST_F(ReadValues, MissingFileAndMissingKeyGiveTheDefaults) {
  std::string missingFile = pathOf("none.rc");
  withValue("1");
  for (const std::string& file : {missingFile, file_}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(ReadInt(file.c_str(), "absent:", 42), 42);
    EXPECT_TRUE(ReadBool(file.c_str(), "absent:", true));
    EXPECT_FALSE(ReadBool(file.c_str(), "absent:", false));
    // The text gives red, green, blue, while a COLORREF holds red in its lowest byte, so "#102030"
    // turns into 0x302010.
    EXPECT_EQ(ReadColor(file.c_str(), "absent:", "#102030"), 0x302010u);
    EXPECT_STREQ(ReadString(file.c_str(), "absent:", "fallback"), "fallback");
    EXPECT_EQ(ReadString(file.c_str(), "absent:", nullptr), nullptr);
  }
  EXPECT_FALSE(fileExists(missingFile)) << "reading must not create the file";
}

TEST_F(ReadValues, IntegersAcceptOnlyWholeDecimalNumbers) {
  struct Case {
    const char* text;
    int expected;
  };
  // The read below passes -1 as the default, so -1 marks the texts that must be refused. A sign
  // and outer spaces are accepted. 2147483648 is one more than an int can hold and must give the
  // default, not wrap round or stop at the limit. The smallest int is written as a subtraction
  // because 2147483648 is no int literal.
  const Case cases[] = {
      {"12", 12},
      {"-7", -7},
      {"+5", 5},
      {"  33  ", 33},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"12abc", -1},
      {"abc", -1},
      {"", -1},
      {"-", -1},
      {"1 2", -1},
      {"0x10", -1},
      {"2147483648", -1},
      {"99999999999999999999", -1},
  };
  for (const Case& c : cases) {
    withValue(c.text);
    EXPECT_EQ(ReadInt(file_.c_str(), "k:", -1), c.expected) << '"' << c.text << '"';
  }
}

TEST_F(ReadValues, BooleansAcceptThreeSpellingsInAnyCase) {
  struct Case {
    const char* text;
    int expected;  // 1 true, 0 false, -1 the default
  };
  const Case cases[] = {
      {"true", 1},  {"TRUE", 1}, {"Yes", 1},   {"on", 1},      {"1", 1},      {"false", 0},
      {"False", 0}, {"NO", 0},   {"off", 0},   {"0", 0},       {"maybe", -1}, {"", -1},
      {"2", -1},    {"t", -1},   {"yes!", -1}, {"truest", -1},
  };
  for (const Case& c : cases) {
    withValue(c.text);
    // Two reads with opposite defaults tell a refused text from an understood one: for "maybe" the
    // answers differ, for "off" both are false.
    bool whenTrueDefault = ReadBool(file_.c_str(), "k:", true);
    bool whenFalseDefault = ReadBool(file_.c_str(), "k:", false);
    if (c.expected < 0) {
      EXPECT_TRUE(whenTrueDefault && !whenFalseDefault) << '"' << c.text << '"';
    } else {
      EXPECT_EQ(whenTrueDefault, c.expected == 1) << '"' << c.text << '"';
      EXPECT_EQ(whenFalseDefault, c.expected == 1) << '"' << c.text << '"';
    }
  }
}

TEST_F(ReadValues, ColoursAreHashRrggbbReturnedAsBbggrr) {
  struct Case {
    const char* text;
    COLORREF expected;
  };
  // Serves as the mark of a refused text: the default "#EFCDAB" passed below is converted like a
  // value from the file and comes back as this number.
  const COLORREF fallback = 0x00ABCDEF;  // "#EFCDAB"
  const Case cases[] = {
      {"#FF0000", 0x0000FF}, {"#00ff00", 0x00FF00}, {"#0000FF", 0xFF0000},
      {"#123456", 0x563412}, {"#12345", fallback},  {"#1234567", fallback},
      {"red", fallback},     {"123456", fallback},  {"#12345G", fallback},
  };
  for (const Case& c : cases) {
    withValue(c.text);
    EXPECT_EQ(ReadColor(file_.c_str(), "k:", "#EFCDAB"), c.expected) << '"' << c.text << '"';
  }
  EXPECT_EQ(ReadColor(file_.c_str(), "absent:", "#FFFFFF"), 0xFFFFFFu);
  EXPECT_EQ(ReadColor(file_.c_str(), "absent:", "white"), 0u) << "an unreadable default is black";
  EXPECT_EQ(ReadColor(file_.c_str(), "absent:", nullptr), 0u);
}

TEST_F(ReadValues, StringResultsStayValidWhileManyMoreAreRead) {
  writeFileBytes(file_, "a: first\r\nb: second\r\nc: third\r\n");
  endOfMessageSettings();
  // The test holds on to three returned pointers and makes 28 more calls before it looks at them,
  // so 31 results must be valid at the same time.
  const char* a = ReadString(file_.c_str(), "a:", "");
  const char* b = ReadString(file_.c_str(), "b:", "");
  const char* absent = ReadString(file_.c_str(), "absent:", "default");
  std::vector<const char*> later;
  // Even steps ask for the missing key and odd ones for "c:", so the first result is "other" and
  // the last, at step 27, is "third".
  for (int i = 0; i < 28; ++i)
    later.push_back(ReadString(file_.c_str(), i % 2 ? "c:" : "absent:", "other"));
  EXPECT_STREQ(a, "first");
  EXPECT_STREQ(b, "second");
  EXPECT_STREQ(absent, "default");
  EXPECT_STREQ(later.front(), "other");
  EXPECT_STREQ(later.back(), "third");
}

TEST_F(ReadValues, KeysAndFileNamesIgnoreLetterCase) {
  writeFileBytes(file_, "Tickwarden.Margin.Left: 9\r\n");
  endOfMessageSettings();
  std::string otherCase = folder_ + "\\VALUES.RC";
  EXPECT_EQ(ReadInt(otherCase.c_str(), "tickwarden.margin.left:", 0), 9);
  EXPECT_EQ(ReadInt(file_.c_str(), "TICKWARDEN.MARGIN.LEFT", 0), 9) << "the colon may be left out";

  // Written under one spelling of path and key and read back under another before the message
  // ends, so the value can only come from a single entry in memory.
  WriteInt(otherCase.c_str(), "TICKWARDEN.margin.LEFT:", 4);
  EXPECT_EQ(ReadInt(file_.c_str(), "Tickwarden.margin.left:", 0), 4) << "one file, one key";
  ASSERT_TRUE(endOfMessageSettings());
  // The old line is replaced in its place and takes the spelling of the last write.
  EXPECT_EQ(fileBytesOrMissing(file_), "TICKWARDEN.margin.LEFT: 4\r\n");
}

TEST_F(ReadValues, NullNamesGiveDefaultsAndWriteNothing) {
  EXPECT_EQ(ReadInt(nullptr, "k:", 3), 3);
  EXPECT_EQ(ReadInt(file_.c_str(), nullptr, 3), 3);
  EXPECT_EQ(ReadString(nullptr, "k:", nullptr), nullptr);
  WriteInt(nullptr, "k:", 1);
  WriteInt(file_.c_str(), nullptr, 1);
  // Unlike a null file or key, a null value is a real write. SetUp makes no values.rc, so this
  // call alone accounts for the file checked below.
  WriteString(file_.c_str(), "k:", nullptr);
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(fileBytesOrMissing(file_), "k: \r\n") << "a null string is written as empty";
}

}  // namespace
