// Reading and writing typed values as the text of a settings line. A parse
// fails (false) for text that is not wholly a value of the type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Decimal with an optional sign, within the range of int.
bool parseSettingsInt(std::string_view text, int& value);
// true/yes/on/1 and false/no/off/0, in any letter case.
bool parseSettingsBool(std::string_view text, bool& value);
// "#RRGGBB" in hex digits of any case, returned as 0x00BBGGRR.
bool parseSettingsColor(std::string_view text, uint32_t& value);

std::string formatSettingsInt(int value);
std::string formatSettingsBool(bool value);
