// NOT YET WRITTEN: placeholder definitions so that the tree links.
#include "model/row_format.h"

void replaceFirst(std::string&, const std::string&, const std::string&) {}
std::string formatRow(const std::string&, const Task&) {
  return {};
}
