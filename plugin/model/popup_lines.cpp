#include "model/popup_lines.h"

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

}  // namespace

std::string shownText(const std::vector<PopupLine>& lines) {
  return joined(lines, "\r\n", [](const PopupLine& line) { return line.shown; });
}

std::string reminderText(const std::vector<PopupLine>& lines) {
  return joined(lines, " / ", [](const PopupLine& line) { return line.reminder; });
}
