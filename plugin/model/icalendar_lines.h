// The lines of an iCalendar file: reading its content lines (lines ended by
// CRLF or LF, a line that begins with a space or a tab continuing the one
// before), and the text values' escapes and the folding of long lines that
// the writer needs.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// iCalendar's names, values of names and numbers are ASCII: these leave
// every other byte as it is, whatever the runtime's locale.
inline bool isAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}
inline bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
std::string asciiUpper(std::string text);

// One unfolded content line, "NAME;PARAM=VALUE:VALUE".
struct ContentLine {
  // Upper case, as names compare without regard to letter case.
  std::string name;
  // Names upper case, values without their double quotes; a parameter of
  // several values keeps them as written, commas and all.
  std::vector<std::pair<std::string, std::string>> params;
  // As written after the colon, escapes and all.
  std::string value;
  // The file's line on which it begins, counted from 1.
  int lineNumber = 0;

  // The parameter's value, "" when the line has none of that name.
  std::string param(const char* upperName) const;
};

// Hands out the content lines of a file's text one after another. A UTF-8
// byte order mark at the start is skipped; empty lines are skipped too.
class ContentLineReader {
 public:
  explicit ContentLineReader(const std::string& text);
  explicit ContentLineReader(std::string&&) = delete;

  // The next line, false at the end of the text or when a line is not a
  // content line (no colon after its name, a name that is not one, an
  // unclosed quote); problem() then tells which.
  bool next(ContentLine& line);
  // "" while every line could be read; otherwise a sentence fragment such as
  // "line 12 is not an iCalendar line".
  const std::string& problem() const { return problem_; }
  // The line on which the last line handed out ends.
  int lastLineNumber() const { return physicalLine_; }

 private:
  // The next physical line without its line end; false at the end.
  bool nextPhysical(size_t& begin, size_t& end);

  const std::string& text_;
  size_t pos_ = 0;
  int physicalLine_ = 0;
  std::string problem_;
  std::string unfolded_;
};

// Reads one unfolded line; false when it is not a content line.
bool parseContentLine(const std::string& unfolded, ContentLine& line);

// A TEXT value as written: "\\", "\;", "\," and "\n" (or "\N") read as the
// character they stand for; any other backslash stays as it is.
std::string unescapeText(const std::string& value);
// A TEXT value for writing: backslash, semicolon and comma escaped, each line
// break (CR LF, LF or CR) as "\n".
std::string escapeText(const std::string& text);

// Appends the content line, folded so that no line holds more than 75 octets
// before its CRLF (a continuation line begins with one space, which counts),
// never inside a UTF-8 character.
void appendFolded(std::string& out, const std::string& line);
