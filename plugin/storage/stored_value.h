// The numbers and booleans of the task file, converted from the text stored,
// so that every host's file means the same tasks whatever its own ReadInt and
// ReadBool make of a text.
#pragma once

#include <cstdint>

// A whole number that fits 32 bits: an optional sign and decimal digits,
// nothing else (blanks around it are the host's to trim).
bool parseStoredNumber(const char* text, int32_t& value);
// true, yes, on, 1 or false, no, off, 0, in any letter case.
bool parseStoredFlag(const char* text, bool& value);
