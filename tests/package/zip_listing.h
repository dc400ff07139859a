// The names of the entries of a zip archive, read from its central directory
// (nothing is unpacked).
#pragma once

#include <string>
#include <vector>

struct ZipListing {
  bool valid = false;
  std::string error;
  std::vector<std::string> names;  // in the archive's order; folders end in "/"
};

ZipListing listZip(const std::string& path);
