// Strings that the host stores one value to a line.
#pragma once

#include <string>

// The text with each CR and each LF replaced by a space; "" for null. The host
// writes every value on its own line as it comes, so a line break inside a
// value would start a new line, and with it a key of its own.
std::string singleLine(const char* text);
