// A file read whole, and a file written whole: into a temporary beside it,
// which then replaces it, so that the file is always either wholly old or
// wholly new.
#pragma once

#include <cstddef>
#include <string>

// The largest file that readWholeFile takes.
constexpr size_t kMaxWholeFileBytes = 64u * 1024 * 1024;

// The file's bytes; false when it cannot be read, with `problem` a fragment
// that follows the file's name: "does not exist", "is a folder", "is larger
// than 64 MB", or the system's reason ("cannot be read: Access is denied
// (error 5)").
bool readWholeFile(const std::string& path, std::string& text, std::string& problem);

// Why the file must not be replaced or written, as far as its attributes
// tell: "is a folder", "is read-only", or "" when nothing stands in the way.
// Tested before writing: under Wine a process may replace a file whose
// read-only attribute is set, which Windows refuses.
std::string whyFileCannotBeReplaced(const std::string& path);

// Moves the temporary file over the file. Any program that holds the file
// open (under Wine, even one that shares it for deletion) makes the replace
// fail, and readers hold it for moments: so a replace that meets one is tried
// again for about 200 ms. False with GetLastError's code as the last try left it.
bool replaceFileWithTemporary(const std::string& temp, const std::string& path);

// Writes the bytes to PATH.tmp, flushes it and replaces PATH with it; false
// when that fails, with `problem` a fragment as above ("is read-only", "is a
// folder", "cannot be written: ..."). A failure leaves PATH as it was and no
// temporary behind.
bool writeWholeFile(const std::string& path, const std::string& text, std::string& problem);
