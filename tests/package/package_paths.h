// Where the package test finds the release: the archive that
// scripts/package.sh made, and the folder Tickwarden/ unpacked from it.
#pragma once

#include <string>

#include "support/screenshot.h"

inline std::string releaseArchive() {
  return windowsPath(PACKAGE_ARCHIVE);
}

// Ends in a backslash.
inline std::string unpackedFolder() {
  return windowsPath(PACKAGE_FOLDER) + "\\";
}

// A file's bytes; empty when it cannot be read.
std::string fileText(const std::string& path);
