// Typed values as the text of a settings line; booleans and colours are read
// by base/value_text.h, which the style file shares. A parse fails (false) for
// text that is not wholly a value of the type.
#pragma once

#include <string>
#include <string_view>

// Decimal with an optional sign, within the range of int.
bool parseSettingsInt(std::string_view text, int& value);

std::string formatSettingsInt(int value);
std::string formatSettingsBool(bool value);

// Strings keep surrounding blanks through a file whose values are trimmed when
// read: a string with a blank at either end, or one that is itself wrapped in
// double quotes, is written inside one more pair of double quotes, and reading
// takes one such pair off. Line breaks, which a line cannot hold, become spaces.
std::string quoteSettingsString(std::string_view text);
std::string_view unquoteSettingsString(std::string_view text);
