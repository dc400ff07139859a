/*
 * Keeps settings files parsed in memory and delays disk writes until a flush. Reads, writes and
 * removals go through open, which finds the file's entry or loads it; an edit changes the document
 * and marks the entry dirty, and flush writes the dirty entries. The first access after an
 * endOfMessage calls the activity callback, and endOfMessage lets every entry be compared with the
 * disk once at its next use.
 */
#include "settings_store.h"

SettingsStore& settingsStore() {
  static SettingsStore store;
  return store;
}

bool flushSettings() {
  return settingsStore().flush();
}

bool endOfMessageSettings() {
  return settingsStore().endOfMessage();
}

void setSettingsActivityCallback(std::function<void()> callback) {
  settingsStore().setActivityCallback(std::move(callback));
}

const std::string* SettingsStore::read(const char* path, const char* key) {
  File* file = open(path);
  if (!file || !key)
    return nullptr;
  // The result points into the document: use or copy it before an edit or a reload of that file.
  return file->document.find(key);
}

bool SettingsStore::write(const char* path, const char* key, const std::string& value) {
  File* file = open(path);
  // A file whose last read failed takes no edits, since writing it back would replace content that
  // was never read.
  if (!file || !key || !file->loaded)
    return false;
  if (settingsLookupKey(key).empty())
    return false;
  if (file->document.set(key, value))
    file->dirty = true;
  return true;
}

bool SettingsStore::remove(const char* path, const char* key) {
  File* file = open(path);
  if (!file || !key || !file->loaded)
    return false;
  bool removed =
      std::string(key) == "*" ? file->document.removeAllSettings() : file->document.remove(key);
  if (removed)
    file->dirty = true;
  return removed;
}

bool SettingsStore::flush() {
  bool allWritten = true;
  for (auto& entry : files_) {
    if (entry.second->dirty && !writeBack(*entry.second))
      allWritten = false;
  }
  return allWritten;
}

bool SettingsStore::endOfMessage() {
  // Cleared first, so that the next access calls the activity callback again.
  endOfMessagePending_ = false;
  bool allWritten = flush();
  for (auto& entry : files_)
    entry.second->checkDisk = true;
  return allWritten;
}

void SettingsStore::setActivityCallback(std::function<void()> callback) {
  activityCallback_ = std::move(callback);
}

SettingsStore::File* SettingsStore::open(const char* path) {
  if (!path || !*path)
    return nullptr;
  noteActivity();
  File* file = nullptr;
  auto named = namedAs_.find(path);
  if (named != namedAs_.end()) {
    file = named->second;
  } else {
    // Two spellings of a path with one identity share one entry, hence one document and one dirty
    // flag. namedAs_ borrows the pointer that files_ owns.
    std::unique_ptr<File>& slot = files_[settingsFileIdentity(path)];
    if (!slot) {
      slot = std::make_unique<File>();
      slot->path = path;
      load(*slot);
    }
    file = slot.get();
    namedAs_.emplace(path, file);
  }
  if (file->checkDisk) {
    file->checkDisk = false;
    // Unwritten changes win over a change on disk: they are the newer intent.
    if (!file->dirty && (!file->loaded || settingsFileStamp(file->path) != file->stamp))
      load(*file);
  }
  return file;
}

void SettingsStore::load(File& file) {
  // The stamp is taken first: a change racing with the read is seen next time.
  file.stamp = settingsFileStamp(file.path);
  std::string text;
  SettingsReadResult result = readSettingsFile(file.path, text);
  file.loaded = result != SettingsReadResult::Failed;
  file.document = SettingsDocument::parse(text);
}

bool SettingsStore::writeBack(File& file) {
  if (!replaceSettingsFile(file.path, file.document.serialize()))
    return false;
  file.dirty = false;
  // The new stamp keeps the next check from taking this write for someone else's change.
  file.stamp = settingsFileStamp(file.path);
  ++filesWritten_;
  return true;
}

void SettingsStore::noteActivity() {
  if (endOfMessagePending_)
    return;
  // Set before the call, so a callback that itself opens a file does not call back again.
  endOfMessagePending_ = true;
  if (activityCallback_)
    activityCallback_();
}
