/*
 * Converts typed values to the text of a settings line and back. Integers are checked in full
 * before the result is set, and the quoting pair lets a string survive the trimming of values on
 * reading.
 */
#include "settings/settings_values.h"

#include <climits>

bool parseSettingsInt(std::string_view text, int& value) {
  // The index of the first digit, 1 after a sign; the next test thus refuses both empty text and a
  // lone sign.
  size_t digits = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
  if (digits == text.size())
    return false;
  for (size_t i = digits; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9')
      return false;
  }
  long long number = 0;
  for (size_t i = digits; i < text.size(); ++i) {
    number = number * 10 + (text[i] - '0');
    // Stops long before long long could overflow, yet lets 2147483648 through, which is valid only
    // after a minus; the range check below decides.
    if (number > static_cast<long long>(INT_MAX) + 1)
      return false;
  }
  if (text[0] == '-')
    number = -number;
  if (number < INT_MIN || number > INT_MAX)
    return false;
  value = static_cast<int>(number);
  return true;
}

std::string formatSettingsInt(int value) {
  return std::to_string(value);
}

std::string formatSettingsBool(bool value) {
  return value ? "true" : "false";
}

namespace {

bool isBlankOrBreak(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isWrappedInQuotes(std::string_view text) {
  return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

}  // namespace

std::string quoteSettingsString(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (c == '\r' || c == '\n')
      c = ' ';
  const bool keepsBlanks =
      !line.empty() && (isBlankOrBreak(line.front()) || isBlankOrBreak(line.back()));
  // A string already in quotes gets a second pair, or reading would strip its own.
  if (keepsBlanks || isWrappedInQuotes(line))
    return '"' + line + '"';
  return line;
}

std::string_view unquoteSettingsString(std::string_view text) {
  if (isWrappedInQuotes(text))
    return text.substr(1, text.size() - 2);
  return text;
}
