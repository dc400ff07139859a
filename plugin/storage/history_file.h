// The history file on disk, written directly (never through the host's
// settings functions): read whole, lines appended at its end, or replaced
// whole by a temporary file beside it, so that a replace that fails midway
// leaves the old file as it was. Each returns why it failed, as a sentence's
// end ("it is read-only"), or an empty text.
#pragma once

#include <string>

// A file that is not there reads as empty.
std::string readHistoryFile(const std::string& path, std::string& text);
// Makes the file when it is not there.
std::string appendToHistoryFile(const std::string& path, const std::string& lines);
std::string replaceHistoryFile(const std::string& path, const std::string& text);
