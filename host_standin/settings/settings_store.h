// The host's settings files: parsed once, kept in memory, written back
// atomically once the message that changed them has been handled.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "settings/settings_disk.h"
#include "settings/settings_document.h"

class SettingsStore;

// The store behind the exported Read*/Write*/DeleteSetting functions.
SettingsStore& settingsStore();

// Writes every changed file back now; false when a file could not be written
// (it then stays changed in memory and on the list of files to write).
bool flushSettings();
// Marks the end of one handled message: changed files are written and the
// next read of each file checks once whether someone else changed it on disk.
bool endOfMessageSettings();
// Called once when reads or writes need an endOfMessageSettings(); the host
// window posts itself a message for it. Tests may leave it unset.
void setSettingsActivityCallback(std::function<void()> callback);

// A file whose changes could not be written, and why.
struct SettingsWriteFailure {
  std::string file;  // as first named
  std::string reason;
  bool kept = true;  // false when the changes were dropped, not kept for a retry
};
// Called when a file's changes could not be written, once until the file is
// written again; the host shows it in an error box. The changes stay in
// memory and are tried again at the next end of a message.
using SettingsFailureCallback = std::function<void(const SettingsWriteFailure& failure)>;
void setSettingsFailureCallback(SettingsFailureCallback callback);
// The files whose changes are not on disk, with the reason of the last try.
std::vector<SettingsWriteFailure> unsavedSettingsFiles();

class SettingsStore {
 public:
  // The key's trimmed value; false for a missing key, file or bad name.
  // The view is valid until the next call into the store.
  bool read(const char* file, const char* key, std::string_view& value);
  // False when the key cannot stand on a line or the file exists but could
  // not be read (the write is then not made: it would wipe the file).
  bool write(const char* file, const char* key, std::string_view value);
  // "*" removes every key line of the file; false when nothing was removed.
  bool remove(const char* file, const char* key);

  bool flush();
  bool endOfMessage();
  void setActivityCallback(std::function<void()> callback);
  void setFailureCallback(SettingsFailureCallback callback);
  std::vector<SettingsWriteFailure> unsavedFiles() const;

  // Successful file replacements since start-up.
  unsigned long filesWritten() const { return filesWritten_; }

 private:
  struct File {
    std::string path;  // as first named
    SettingsDocument document;
    SettingsFileStamp stamp;  // of the text in memory, when it came from disk
    bool loaded = false;      // false when the file exists but could not be read
    bool dirty = false;
    bool checkDisk = false;  // look at the stamp on the next access
    std::string failure;     // why the last write failed; empty once one succeeds
    bool failureReported = false;
    bool writesRefused = false;  // changes were dropped while the file could not be read
  };

  // The file, loaded or checked against the disk as needed; null for no name.
  File* open(const char* path);
  File* findOrLoad(const char* path);
  void load(File& file);
  bool writeBack(File& file);
  // A change to a file that could not be read is dropped, not lost unseen:
  // it is reported like a failed write and listed among the unsaved files.
  void refuseWrite(File& file);
  void noteActivity();

  std::unordered_map<std::string, std::unique_ptr<File>> files_;  // by identity
  std::unordered_map<std::string, File*> namedAs_;                // by name as passed
  std::string lastName_;  // the name of the last call, which names lastFile_
  File* lastFile_ = nullptr;
  std::function<void()> activityCallback_;
  SettingsFailureCallback failureCallback_;
  bool endOfMessagePending_ = false;
  unsigned long filesWritten_ = 0;
};
