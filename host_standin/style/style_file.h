// The style file: hand-editable "item.key: value" lines, '#' comments.
//
//   normal.color: #34495E        fill, gradient start
//   normal.colorTo: #22303C      gradient end
//   normal.textColor: #ECF0F1
//   normal.gradient: vertical    solid, vertical or horizontal
//   normal.borderColor: #111A22
//   normal.borderWidth: 1
//   normal.font: Tahoma
//   normal.fontHeight: 12        pixels
//   normal.bold: false
//   selected.<same keys>
#pragma once

#include <string>
#include <vector>

#include "style/style_item.h"

// Applies the file's text over `style`. Lines that cannot be understood leave
// the style as it was and are described in the result, with their numbers.
std::vector<std::string> applyStyleText(const std::string& text, HostStyle& style);
