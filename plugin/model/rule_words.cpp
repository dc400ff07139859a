/*
 * Cuts text into words and reads digits, dates and clock times out of them. WordStream keeps one
 * position in the caller's line, and next() moves it past leading blanks and the word that
 * follows; wordsOf() and singleSpaced() are built on that. The date and time readers check a
 * word's shape with isDigits() before digitsValue() converts it, because digitsValue() itself
 * checks nothing.
 */
#include "model/rule_words.h"

#include <utility>

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  WordStream stream(text);
  for (std::string word = stream.next(); !word.empty(); word = stream.next())
    words.push_back(std::move(word));
  return words;
}

std::string singleSpaced(const std::string& text) {
  std::string spaced;
  for (const std::string& word : wordsOf(text))
    spaced += (spaced.empty() ? "" : " ") + word;
  return spaced;
}

bool isDigits(const std::string& text, size_t from, size_t count) {
  if (from + count > text.size())
    return false;
  for (size_t i = from; i < from + count; ++i)
    if (text[i] < '0' || text[i] > '9')
      return false;
  return true;
}

int64_t digitsValue(const std::string& text, size_t from, size_t count) {
  int64_t value = 0;
  for (size_t i = from; i < from + count; ++i) {
    value = value * 10 + (text[i] - '0');
    // Clamped after each digit, so the value stays near ten times the ceiling at most and int64_t
    // cannot overflow.
    if (value > kDigitsCeiling)
      value = kDigitsCeiling;
  }
  return value;
}

std::optional<DateFields> dateOfWord(const std::string& word) {
  if (word.size() != 10 || !isDigits(word, 0, 4) || word[4] != '-' || !isDigits(word, 5, 2) ||
      word[7] != '-' || !isDigits(word, 8, 2))
    return std::nullopt;
  return DateFields{static_cast<int32_t>(digitsValue(word, 0, 4)),
                    static_cast<int32_t>(digitsValue(word, 5, 2)),
                    static_cast<int32_t>(digitsValue(word, 8, 2))};
}

std::optional<ClockTime> clockTimeOfWord(const std::string& word) {
  // The colon and two minute digits take three characters: "9:05" leaves 1 hour digit, "09:05"
  // leaves 2. Words under four characters give 0 here, since the unsigned subtraction could wrap.
  const size_t hourDigits = word.size() < 4 ? 0 : word.size() - 3;
  if (hourDigits == 0 || hourDigits > 2 || !isDigits(word, 0, hourDigits) ||
      word[hourDigits] != ':' || !isDigits(word, hourDigits + 1, 2))
    return std::nullopt;
  return ClockTime{static_cast<int32_t>(digitsValue(word, 0, hourDigits)),
                   static_cast<int32_t>(digitsValue(word, hourDigits + 1, 2))};
}

std::string WordStream::next() {
  while (pos_ < line_.size() && isBlank(line_[pos_]))
    ++pos_;
  const size_t start = pos_;
  while (pos_ < line_.size() && !isBlank(line_[pos_]))
    ++pos_;
  return line_.substr(start, pos_ - start);
}

std::string WordStream::peek() const {
  WordStream ahead = *this;
  return ahead.next();
}

std::string WordStream::rest() const {
  // pos_ stands on the blank that ended the last word. Just that one is dropped, so further blanks
  // belong to the result.
  return pos_ < line_.size() ? line_.substr(pos_ + 1) : std::string();
}
