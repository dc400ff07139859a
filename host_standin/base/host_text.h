// Text helpers for the host's own hand-edited files (plug-in list, style).
#pragma once

#include <cctype>
#include <string>

// The text without the white space at either end.
inline std::string trimText(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
    ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
    --end;
  return text.substr(begin, end - begin);
}
