/*
 * Checks the text of a history: one entry as a line of four tab-separated fields, the subject that
 * a task gives to its entry, and the counting and trimming of many lines. The line functions can
 * go by line ends alone because historyLine lets none through from its fields.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/history_line.h"

namespace {

// Month, hour and minute have one digit, so the expected texts show the padding with zeros.
constexpr CivilMinute kAt{2031, 7, 20, 9, 5};

Task taskOf(int type, const char* text, const char* program, const char* params) {
  return Task(true, static_cast<int16_t>(type), kAt, text, program, params);
}

size_t tabsIn(const std::string& text) {
  size_t tabs = 0;
  for (char c : text)
    tabs += c == '\t';
  return tabs;
}

}  // namespace

TEST(HistoryLine, FourFieldsThatNoTextCanBreak) {
  EXPECT_EQ(historyLine(kAt, "popup", "shown", "Water the plants"),
            "2031-07-20 09:05\tpopup\tshown\tWater the plants");
  // Tabs and line breaks in any field become blanks: still one line of four
  // fields.
  const std::string line = historyLine(kAt, "run", "did not start:\tthe\r\nfile", "a\tb\rc\nd\r\n");
  // Each tab, CR or LF becomes one blank, so a CR LF leaves two, also at the end.
  EXPECT_EQ(line, "2031-07-20 09:05\trun\tdid not start: the  file\ta b c d  ");
  EXPECT_EQ(tabsIn(line), 3u);
  EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(historyLine({987, 1, 2, 0, 0}, "", "", ""), "0987-01-02 00:00\t\t\t");
  EXPECT_EQ(clockText({2031, 12, 31, 7, 3}), "07:03");
}

TEST(HistoryLine, TheSubjectIsTheTextOrTheProgramWithItsParameters) {
  struct Case {
    int type;
    const char* text;
    const char* program;
    const char* params;
    const char* subject;
  };
  // The "ignored" strings sit in fields that the type must not use. A program path with a blank is
  // put in quotes, which keeps it apart from its parameters; empty parameters add no blank.
  const Case cases[] = {
      {PopupWindow, "Tea is ready", "ignored.exe", "-x", "Tea is ready"},
      {Shutdown, "", "", "", ""},
      {RunProgram, "ignored", "C:\\Tools\\b.exe", "", "C:\\Tools\\b.exe"},
      {RunProgram, "", "C:\\Tools\\b.exe", "-q now", "C:\\Tools\\b.exe -q now"},
      {RunProgram, "", "C:\\Program Files\\b.exe", "-q", "\"C:\\Program Files\\b.exe\" -q"},
      {RunProgram, "", "", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(historySubject(taskOf(c.type, c.text, c.program, c.params)), c.subject) << c.subject;

  // A text far longer than anyone reads in a line is cut.
  const std::string longText(5000, 'x');
  const std::string cut = historySubject(taskOf(PopupWindow, longText.c_str(), "", ""));
  // The mark is part of the limit, so a cut subject is exactly kHistorySubjectLimit long, and one
  // of that length stays whole.
  EXPECT_EQ(cut, std::string(kHistorySubjectLimit - 3, 'x') + "...");
  const std::string fits(kHistorySubjectLimit, 'y');
  EXPECT_EQ(historySubject(taskOf(PopupWindow, fits.c_str(), "", "")), fits);
}

TEST(HistoryLines, CountAndTail) {
  struct Case {
    const char* text;
    size_t lines;
    size_t keep;
    const char* tail;
  };
  const Case cases[] = {
      {"", 0, 2, ""},
      {"a\r\n", 1, 1, "a\r\n"},
      {"a\r\nb\r\nc\r\n", 3, 2, "b\r\nc\r\n"},
      {"a\r\nb\r\nc\r\n", 3, 3, "a\r\nb\r\nc\r\n"},
      {"a\r\nb\r\nc\r\n", 3, 9, "a\r\nb\r\nc\r\n"},
      {"a\r\nb\r\nc\r\n", 3, 0, ""},
      // A last line without its line end (a hand edit) counts, and is kept.
      {"a\r\nb\r\nc", 3, 1, "c"},
      {"a\r\nb\r\nc", 3, 2, "b\r\nc"},
      // Empty lines are lines.
      {"\r\n\r\nx\r\n", 3, 2, "\r\nx\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" keep " << c.keep);
    EXPECT_EQ(countLines(c.text), c.lines);
    EXPECT_EQ(lastLines(c.text, c.keep), c.tail);
  }
}
