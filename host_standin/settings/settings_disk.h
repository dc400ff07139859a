// The settings files on disk: their identity, a cheap change stamp, reading
// them whole and replacing them whole.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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
// A missing file, a missing folder on its path or a folder in its place reads
// as Missing with empty text: there is nothing there to keep.
SettingsReadResult readSettingsFile(const std::string& path, std::string& text);

// The temporary file beside the target that a write goes through.
std::string settingsTempPath(const std::string& path);
// Removes a temporary file that a write cut short (a killed host) left behind.
void removeLeftoverSettingsTemp(const std::string& path);

// Receives the new text in pieces; false when a piece could not be taken.
using SettingsTextSink = std::function<bool(std::string_view piece)>;
// Hands the whole new text to the sink, in order; false when the sink failed.
using SettingsTextSource = std::function<bool(const SettingsTextSink& sink)>;

// Writes the text into the temporary file, flushes it and moves it over the
// target, so that the target holds either its old or its new text. A target
// that is read-only or a folder is never replaced. On any failure: false,
// the target untouched, the temporary file gone, and `failure` says why.
bool replaceSettingsFile(const std::string& path, const SettingsTextSource& source,
                         std::string& failure);
