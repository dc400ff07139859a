/*
 * Swaps characters one for one, so CR LF becomes two spaces.
 */
#include "model/single_line.h"

std::string singleLine(const char* text) {
  std::string line = text ? text : "";
  for (char& c : line) {
    if (c == '\r' || c == '\n')
      c = ' ';
  }
  return line;
}
