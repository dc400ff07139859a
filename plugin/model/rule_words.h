// The words of a rule and of a command line, and the numbers, dates and
// clock times written in them: the one lexer of the rule grammar and of the
// add command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A space or a tab: what separates words.
bool isBlank(char c);

// The words of the text, split at runs of blanks.
std::vector<std::string> wordsOf(const std::string& text);
// The text's words with one space between them and no blanks at either end.
std::string singleSpaced(const std::string& text);

// True when the text holds `count` decimal digits from `from` on.
bool isDigits(const std::string& text, size_t from, size_t count);
// The value of the digits; a run longer than a value needs reads as
// kDigitsCeiling, so that no length overflows and any bound refuses it.
constexpr int64_t kDigitsCeiling = 1'000'000'000'000;
int64_t digitsValue(const std::string& text, size_t from, size_t count);

struct DateFields {
  int32_t year;
  int32_t month;
  int32_t day;
};
// "YYYY-MM-DD": its fields, which need not name a date that exists; nothing
// for a word of another shape.
std::optional<DateFields> dateOfWord(const std::string& word);

struct ClockTime {
  int32_t hour;
  int32_t minute;
};
// "H:MM" or "HH:MM": its fields, which need not lie on the clock; nothing for
// a word of another shape.
std::optional<ClockTime> clockTimeOfWord(const std::string& word);

// The words of a line, one after another, and what follows the last word
// taken. It reads the caller's line in place, so the line must outlive it.
class WordStream {
 public:
  explicit WordStream(const std::string& line) : line_(line) {}
  explicit WordStream(std::string&&) = delete;

  // The next word, "" at the end of the line.
  std::string next();
  // The next word, which stays to be taken.
  std::string peek() const;
  // What follows the last word taken and the one blank after it.
  std::string rest() const;

 private:
  const std::string& line_;
  size_t pos_ = 0;
};
