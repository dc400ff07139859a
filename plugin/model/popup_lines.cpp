/*
 * Builds the two texts of a popup from its lines, what the box shows and what a later reminder
 * says, and reads a stored minute back from its fixed-width form. Both texts go through joined,
 * which differs only in the separator and the part taken from each line.
 */
#include "model/popup_lines.h"

#include <cstdio>

namespace {

template <typename Part>
std::string joined(const std::vector<PopupLine>& lines, const char* separator, Part part) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0)
      text += separator;
    text += part(lines[i]);
  }
  return text;
}

// The digits of text[at, at + count) as a number; -1 when one is no digit.
int digitsAt(const std::string& text, size_t at, size_t count) {
  // The caller must make sure that the range lies inside the text; storedMinuteOf does so by its
  // length check.
  int number = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9')
      return -1;
    number = number * 10 + (text[i] - '0');
  }
  return number;
}

}  // namespace

std::string shownText(const std::vector<PopupLine>& lines) {
  // An empty list goes on to joined and gives an empty text.
  if (lines.size() == 1)
    return lines.front().shown;
  return joined(lines, "\r\n",
                [](const PopupLine& line) { return clockText(line.due) + "  " + line.shown; });
}

std::string reminderText(const std::vector<PopupLine>& lines) {
  return joined(lines, " / ", [](const PopupLine& line) { return line.reminder; });
}

std::optional<CivilMinute> storedMinuteOf(const std::string& text) {
  // YYYY-MM-DD HH:MM
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':')
    return std::nullopt;
  // Only the shape is checked so far: a month of 13 gets this far and is left to isValidMinute.
  const CivilMinute when{digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2),
                         digitsAt(text, 11, 2), digitsAt(text, 14, 2)};
  if (!isValidMinute(when))
    return std::nullopt;
  return when;
}
