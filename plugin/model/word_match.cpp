/*
 * Compares a value with a lower-case word, character by character, lowering only the value's side.
 */
#include "model/word_match.h"

namespace {

char lowered(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool equalsIgnoringCase(const char* value, const char* word) {
  if (!value)
    return false;
  for (; *value && *word; ++value, ++word) {
    if (lowered(*value) != *word)
      return false;
  }
  // Both must end together: "pop" does not match "popup".
  return *value == '\0' && *word == '\0';
}
