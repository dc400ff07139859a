// Whole files as bytes, for tests that compare what is on disk.
#pragma once

#include <string>

// What fileBytesOrMissing gives for a file that cannot be opened.
extern const char kMissingFile[];

// The file's bytes, or kMissingFile when it cannot be opened, so that a
// missing file never passes for an empty one. Every share mode is granted,
// so a file that someone else holds open can be read.
std::string fileBytesOrMissing(const std::string& path);
// Whether there is a file or folder at the path.
bool fileExists(const std::string& path);
// Makes the bytes the whole file; a test failure when they cannot be written.
void writeFileBytes(const std::string& path, const std::string& bytes);
