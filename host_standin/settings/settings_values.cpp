#include "settings/settings_values.h"

#include <climits>

namespace {

bool equalsIgnoringCase(std::string_view text, const char* word) {
  size_t i = 0;
  for (; i < text.size() && word[i]; ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i])
      return false;
  }
  return i == text.size() && !word[i];
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

}  // namespace

bool parseSettingsInt(std::string_view text, int& value) {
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

bool parseSettingsBool(std::string_view text, bool& value) {
  for (const char* word : {"true", "yes", "on", "1"}) {
    if (equalsIgnoringCase(text, word)) {
      value = true;
      return true;
    }
  }
  for (const char* word : {"false", "no", "off", "0"}) {
    if (equalsIgnoringCase(text, word)) {
      value = false;
      return true;
    }
  }
  return false;
}

bool parseSettingsColor(std::string_view text, uint32_t& value) {
  if (text.size() != 7 || text[0] != '#')
    return false;
  uint32_t rgb = 0;
  for (size_t i = 1; i < 7; ++i) {
    int digit = hexDigit(text[i]);
    if (digit < 0)
      return false;
    rgb = rgb << 4 | static_cast<uint32_t>(digit);
  }
  uint32_t red = rgb >> 16 & 0xFF;
  uint32_t green = rgb >> 8 & 0xFF;
  uint32_t blue = rgb & 0xFF;
  value = blue << 16 | green << 8 | red;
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
  if (keepsBlanks || isWrappedInQuotes(line))
    return '"' + line + '"';
  return line;
}

std::string_view unquoteSettingsString(std::string_view text) {
  if (isWrappedInQuotes(text))
    return text.substr(1, text.size() - 2);
  return text;
}
