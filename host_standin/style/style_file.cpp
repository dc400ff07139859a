/*
 * Turns the text of a style file into changes to a HostStyle. applyStyleText cuts the text into
 * lines, splits each setting at its first dot and first colon, and passes key and value to
 * applyKey, which picks the parser for the field. A parser writes its output only on success, so a
 * refused line changes nothing and is reported, while the lines after it still apply.
 */
#include "style/style_file.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "base/host_text.h"
#include "base/value_text.h"

namespace {

std::string lowered(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "#RRGGBB" to 0x00BBGGRR, as the settings files read it.
bool parseColor(const std::string& text, COLORREF& color) {
  uint32_t value = 0;
  if (!parseColorText(text, value))
    return false;
  color = value;
  return true;
}

bool parseInt(const std::string& text, int minimum, int maximum, int32_t& value) {
  // strtol would read empty text as 0, which a range starting at 0 accepts.
  if (text.empty())
    return false;
  char* end = nullptr;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  // The number must fill the text: "12px" stops at the "p" and is refused. On overflow strtol
  // returns the limit of long, which the ranges used here exclude.
  if (*end != '\0' || parsed < minimum || parsed > maximum)
    return false;
  value = static_cast<int32_t>(parsed);
  return true;
}

bool parseGradient(const std::string& text, GradientDirection& direction) {
  const std::string word = lowered(text);
  if (word == "solid")
    direction = GradientDirection::Solid;
  else if (word == "vertical")
    direction = GradientDirection::Vertical;
  else if (word == "horizontal")
    direction = GradientDirection::Horizontal;
  else
    return false;
  return true;
}

// Sets one key of an item; false when the key or the value is not understood.
bool applyKey(StyleItem& item, const std::string& key, const std::string& value) {
  // Keys need their exact letter case, unlike the gradient words: "colorto" is refused.
  if (key == "color")
    return parseColor(value, item.color);
  if (key == "colorTo")
    return parseColor(value, item.colorTo);
  if (key == "textColor")
    return parseColor(value, item.textColor);
  if (key == "borderColor")
    return parseColor(value, item.borderColor);
  if (key == "borderWidth")
    return parseInt(value, 0, 20, item.borderWidth);
  if (key == "fontHeight")
    return parseInt(value, 1, 200, item.fontHeight);
  if (key == "gradient")
    return parseGradient(value, item.gradient);
  if (key == "bold") {
    bool bold = false;
    if (!parseBoolText(value, bold))
      return false;
    item.fontWeight = bold ? FW_BOLD : FW_NORMAL;
    return true;
  }
  if (key == "font") {
    // The name must leave room for the null that is copied with it, so it has at most LF_FACESIZE
    // - 1 characters.
    if (value.empty() || value.size() >= sizeof(item.fontFace))
      return false;
    std::memcpy(item.fontFace, value.c_str(), value.size() + 1);
    return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> applyStyleText(const std::string& text, HostStyle& style) {
  std::vector<std::string> problems;
  size_t lineStart = 0;
  // Handles a last line without a line feed: for "a\nb" the starts are 0 and 2, then 4 ends the
  // loop. Text ending in a line feed gives one more, empty line, which is skipped.
  for (int lineNumber = 1; lineStart <= text.size(); ++lineNumber) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string::npos)
      lineEnd = text.size();
    const std::string line = trimText(text.substr(lineStart, lineEnd - lineStart));
    lineStart = lineEnd + 1;
    if (line.empty() || line[0] == '#')
      continue;

    const size_t colon = line.find(':');
    const size_t dot = line.find('.');
    bool applied = false;
    // In "normal.color: #34495E" the dot is at 6 and the colon at 12, so the key is the 5
    // characters between them. Later dots and colons belong to the value, while a first dot after
    // the colon makes the line a problem.
    if (colon != std::string::npos && dot != std::string::npos && dot < colon) {
      const std::string itemName = line.substr(0, dot);
      const std::string key = trimText(line.substr(dot + 1, colon - dot - 1));
      const std::string value = trimText(line.substr(colon + 1));
      StyleItem* item = itemName == "normal"     ? &style.normal
                        : itemName == "selected" ? &style.selected
                                                 : nullptr;
      applied = item && applyKey(*item, key, value);
    }
    if (!applied)
      problems.push_back("line " + std::to_string(lineNumber) + ": " + line);
  }
  return problems;
}
