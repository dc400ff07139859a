// The settings files on disk: their identity, a cheap change stamp, reading
// them whole and replacing them whole.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// The key under which one file is kept: the full path with "/" as "\" and
// ASCII letters lower-cased, so that names differing in case are one file.
std::string settingsFileIdentity(const char* path);

// What is compared to notice that someone else changed a file.
struct SettingsFileStamp {
  bool exists = false;
  uint64_t size = 0;
  uint64_t lastWrite = 0;
  bool operator==(const SettingsFileStamp& other) const {
    return exists == other.exists && size == other.size && lastWrite == other.lastWrite;
  }
  bool operator!=(const SettingsFileStamp& other) const { return !(*this == other); }
};
SettingsFileStamp settingsFileStamp(const std::string& path);

enum class SettingsReadResult { Read, Missing, Failed };
// A missing file (or folder) reads as Missing with empty text.
SettingsReadResult readSettingsFile(const std::string& path, std::string& text);

// The temporary file beside the target that a write goes through.
std::string settingsTempPath(const std::string& path);
// Writes the text into the temporary file, flushes it and moves it over the
// target, so that the target holds either its old or its new text. False,
// with the target untouched and the temporary file gone, on any failure.
bool replaceSettingsFile(const std::string& path, const std::string& text);
