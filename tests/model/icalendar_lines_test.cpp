// The content lines of an iCalendar file: unfolding, line ends, parameters,
// escapes, and the folding that the export writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/icalendar_lines.h"

namespace {

std::vector<ContentLine> linesOf(const std::string& text, std::string* problem = nullptr) {
  ContentLineReader reader(text);
  std::vector<ContentLine> lines;
  ContentLine line;
  while (reader.next(line))
    lines.push_back(line);
  if (problem)
    *problem = reader.problem();
  return lines;
}

// The physical lines of folded output, without their CRLF.
std::vector<std::string> physicalLines(const std::string& out) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < out.size()) {
    const size_t end = out.find("\r\n", pos);
    lines.push_back(out.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

bool splitsUtf8(const std::string& line) {
  return !line.empty() && (static_cast<unsigned char>(line[0]) & 0xC0) == 0x80;
}

}  // namespace

TEST(IcalendarLines, UnfoldsEveryLineEndAndSkipsEmptyLines) {
  // CRLF, LF, a tab continuation, a fold inside a UTF-8 character, a byte
  // order mark, empty lines and a last line without its end.
  const std::string text =
      "\xEF\xBB\xBF"
      "BEGIN:VEVENT\r\n"
      "SUMMARY:Water the\r\n"
      "  plants\n"
      "\r\n"
      "DESCRIPTION:one\n"
      "\ttwo\r\n"
      " \xC3\r\n"
      " \xA4nd\n"
      "\n"
      "END:VEVENT";
  const std::vector<ContentLine> lines = linesOf(text);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].name, "BEGIN");
  EXPECT_EQ(lines[1].value, "Water the plants");
  EXPECT_EQ(lines[1].lineNumber, 2);
  EXPECT_EQ(lines[2].value, "onetwo\xC3\xA4nd");
  EXPECT_EQ(lines[2].lineNumber, 5);
  EXPECT_EQ(lines[3].value, "VEVENT");
  EXPECT_EQ(lines[3].lineNumber, 10);
}

TEST(IcalendarLines, NamesAndParametersWithQuotedValues) {
  const std::vector<ContentLine> lines = linesOf(
      "dtStart;tzid=\"America/New York;East\";Value=DATE-TIME:20310720T090000\r\n"
      "ATTENDEE;ROLE=REQ-PARTICIPANT;CN=\"Doe, Jane\":mailto:jane@example.com\r\n"
      "X-EMPTY:\r\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].name, "DTSTART");
  EXPECT_EQ(lines[0].param("TZID"), "America/New York;East");
  EXPECT_EQ(lines[0].param("VALUE"), "DATE-TIME");
  EXPECT_EQ(lines[0].param("CN"), "");
  EXPECT_EQ(lines[0].value, "20310720T090000");
  EXPECT_EQ(lines[1].param("CN"), "Doe, Jane");
  EXPECT_EQ(lines[1].value, "mailto:jane@example.com");
  EXPECT_EQ(lines[2].name, "X-EMPTY");
  EXPECT_EQ(lines[2].value, "");
}

TEST(IcalendarLines, ALineThatIsNotAContentLineStopsTheReader) {
  const char* const broken[] = {
      "no colon at all",
      ":value without a name",
      "NA ME:blank in the name",
      "DTSTART;TZID:no equals sign",
      "DTSTART;TZID=\"unclosed:20310720T090000",
  };
  for (const char* line : broken) {
    SCOPED_TRACE(line);
    std::string problem;
    const std::vector<ContentLine> lines =
        linesOf(std::string("BEGIN:VCALENDAR\r\n") + line + "\r\nEND:VCALENDAR\r\n", &problem);
    EXPECT_EQ(lines.size(), 1u) << "nothing is read past it";
    EXPECT_EQ(problem, "line 2 is not an iCalendar line");
  }
}

TEST(IcalendarLines, EscapesAndUnescapes) {
  EXPECT_EQ(unescapeText("a\\, b\\; c\\\\ d\\nE\\Nf"), "a, b; c\\ d\nE\nf");
  // A backslash before any other character, or at the end, is kept.
  EXPECT_EQ(unescapeText("C:\\temp\\x.exe\\"), "C:\\temp\\x.exe\\");
  EXPECT_EQ(escapeText("a, b; c\\ d\r\ne\nf\rg"), "a\\, b\\; c\\\\ d\\ne\\nf\\ng");
  const std::string text = "C:\\Program Files\\b.exe -q, now; \"quoted\" \\n";
  EXPECT_EQ(unescapeText(escapeText(text)), text);
}

TEST(IcalendarLines, FoldsAt75OctetsNeverInsideACharacterAndUnfoldsBack) {
  // Plain, two-, three- and four-byte characters, at every length around the
  // fold, so that a character meets each cut position.
  const std::string pieces[] = {"a", "\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x93\x85"};
  for (const std::string& piece : pieces)
    for (size_t count = 1; count < 260; count += 7) {
      std::string value;
      for (size_t i = 0; i < count; ++i)
        value += piece + "x";
      const std::string line = "SUMMARY:" + value;
      std::string out;
      appendFolded(out, line);
      ASSERT_EQ(out.substr(out.size() - 2), "\r\n");
      const std::vector<std::string> physical = physicalLines(out);
      for (size_t i = 0; i < physical.size(); ++i) {
        SCOPED_TRACE(physical[i]);
        EXPECT_LE(physical[i].size(), 75u);
        EXPECT_EQ(physical[i][0] == ' ', i > 0);
        EXPECT_FALSE(splitsUtf8(i > 0 ? physical[i].substr(1) : physical[i]));
      }
      const std::vector<ContentLine> read = linesOf(out);
      ASSERT_EQ(read.size(), 1u);
      EXPECT_EQ(read[0].value, value);
    }
}
