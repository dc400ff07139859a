// Matching the words of a settings value.
#pragma once

// True when the value is the word in any letter case; the word is in lower
// case. ASCII letters only: the words are English, and the C runtime's
// tolower would depend on the locale. A null value matches no word.
bool equalsIgnoringCase(const char* value, const char* word);
