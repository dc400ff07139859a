// What a test needs to know of a Windows module file: its machine, whether it
// is a DLL, the names it exports and the functions it imports, read from the
// file's own headers (the module is never loaded).
#pragma once

#include <map>
#include <set>
#include <string>

struct PeImage {
  bool valid = false;
  std::string error;  // why the file could not be read, when not valid
  unsigned machine = 0;
  bool isDll = false;
  std::set<std::string> exports;
  // Imported functions by module name as the file spells it; an import by
  // ordinal is written "#N".
  std::map<std::string, std::set<std::string>> imports;
};

PeImage readPeImage(const std::string& path);
