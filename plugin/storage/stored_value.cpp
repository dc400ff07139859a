/*
 * Converts stored text to numbers and flags by fixed rules, accepting a text only when the whole
 * of it fits. On failure the caller's value stays untouched.
 */
#include "storage/stored_value.h"

#include <cstdint>
#include <initializer_list>

namespace {

// ASCII only, so that the runtime's locale cannot change what a file means.
bool equalsIgnoringCase(const char* text, const char* word) {
  for (; *text && *word; ++text, ++word) {
    const char c = *text >= 'A' && *text <= 'Z' ? static_cast<char>(*text - 'A' + 'a') : *text;
    // Only the text is lowered, so the word passed in must be lower case.
    if (c != *word)
      return false;
  }
  // Both must end together: "o" or "only" does not match "on".
  return !*text && !*word;
}

}  // namespace

bool parseStoredNumber(const char* text, int32_t& value) {
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+')
    ++text;
  if (!*text)
    return false;
  // Counted in 64 bits and stopped past 2^31, so no text overflows it.
  int64_t number = 0;
  for (; *text; ++text) {
    if (*text < '0' || *text > '9')
      return false;
    number = number * 10 + (*text - '0');
    // One past INT32_MAX may pass here because "-2147483648" is valid; without the minus, the
    // check after the loop refuses it.
    if (number > int64_t{INT32_MAX} + 1)
      return false;
  }
  if (negative)
    number = -number;
  if (number > INT32_MAX)
    return false;
  value = static_cast<int32_t>(number);
  return true;
}

bool parseStoredFlag(const char* text, bool& value) {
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
