// Booleans and colours as the host's text files write them: the settings files
// and the style file read them alike. A parse fails (false) for text that is
// not wholly such a value.
#pragma once

#include <cstdint>
#include <string_view>

// true/yes/on/1 and false/no/off/0, in any letter case.
bool parseBoolText(std::string_view text, bool& value);
// "#RRGGBB" in hex digits of any case, returned as 0x00BBGGRR.
bool parseColorText(std::string_view text, uint32_t& value);
