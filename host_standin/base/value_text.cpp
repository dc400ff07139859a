/*
 * Parses booleans by comparing with fixed word lists, and colours by reading six hex digits.
 * Neither parser writes its result on failure, so the caller's earlier value survives.
 */
#include "base/value_text.h"

namespace {

// ASCII only, so that the runtime's locale cannot change what a file means.
bool equalsIgnoringCase(std::string_view text, const char* word) {
  // Only text is folded to lower case, so word must already be lower case.
  size_t i = 0;
  for (; i < text.size() && word[i]; ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i])
      return false;
  }
  // Both must end together, so neither "tru" nor "true1" matches "true".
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

bool parseBoolText(std::string_view text, bool& value) {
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

bool parseColorText(std::string_view text, uint32_t& value) {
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
  // The red byte goes lowest, as in a COLORREF: "#FF8000" is read as 0xFF8000 and returned as
  // 0x000080FF.
  value = blue << 16 | green << 8 | red;
  return true;
}
