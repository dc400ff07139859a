#include "settings/settings_store.h"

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

void setSettingsFailureCallback(SettingsFailureCallback callback) {
  settingsStore().setFailureCallback(std::move(callback));
}

std::vector<SettingsWriteFailure> unsavedSettingsFiles() {
  return settingsStore().unsavedFiles();
}

bool SettingsStore::read(const char* path, const char* key, std::string_view& value) {
  File* file = open(path);
  return file && key && file->document.find(key, value);
}

bool SettingsStore::write(const char* path, const char* key, std::string_view value) {
  File* file = open(path);
  if (!file || !key)
    return false;
  if (!file->loaded) {
    refuseWrite(*file);
    return false;
  }
  SettingsDocument::SetResult result = file->document.set(key, value);
  if (result == SettingsDocument::SetResult::Changed)
    file->dirty = true;
  return result != SettingsDocument::SetResult::BadKey;
}

bool SettingsStore::remove(const char* path, const char* key) {
  File* file = open(path);
  if (!file || !key)
    return false;
  if (!file->loaded) {
    refuseWrite(*file);
    return false;
  }
  bool removed = std::string_view(key) == "*" ? file->document.removeAllSettings()
                                              : file->document.remove(key);
  if (removed)
    file->dirty = true;
  return removed;
}

bool SettingsStore::flush() {
  bool allWritten = true;
  std::vector<SettingsWriteFailure> toReport;
  for (auto& entry : files_) {
    File& file = *entry.second;
    if (file.dirty && !writeBack(file)) {
      allWritten = false;
      if (!file.failureReported && failureCallback_) {
        file.failureReported = true;
        toReport.push_back({file.path, file.failure});
      }
    }
    // A successful write above supersedes a change that was dropped before.
    if (file.writesRefused) {
      allWritten = false;
      if (!file.failureReported && failureCallback_) {
        file.failureReported = true;
        toReport.push_back({file.path, file.failure, false});
      }
    }
  }
  // Reported after the loop: an error box runs a message loop, whose
  // messages may name new files and so change files_.
  for (const SettingsWriteFailure& failure : toReport) {
    if (failureCallback_)
      failureCallback_(failure);
  }
  return allWritten;
}

bool SettingsStore::endOfMessage() {
  endOfMessagePending_ = false;
  bool allWritten = flush();
  for (auto& entry : files_)
    entry.second->checkDisk = true;
  return allWritten;
}

void SettingsStore::setActivityCallback(std::function<void()> callback) {
  activityCallback_ = std::move(callback);
}

void SettingsStore::setFailureCallback(SettingsFailureCallback callback) {
  failureCallback_ = std::move(callback);
}

std::vector<SettingsWriteFailure> SettingsStore::unsavedFiles() const {
  std::vector<SettingsWriteFailure> unsaved;
  for (const auto& entry : files_) {
    const File& file = *entry.second;
    if (file.dirty || file.writesRefused)
      unsaved.push_back({file.path, file.failure, !file.writesRefused});
  }
  return unsaved;
}

SettingsStore::File* SettingsStore::open(const char* path) {
  if (!path || !*path)
    return nullptr;
  noteActivity();
  // Loads of many keys name one file over and over: skip the lookups then.
  if (!lastFile_ || lastName_ != path) {
    lastFile_ = findOrLoad(path);
    lastName_ = path;
  }
  File* file = lastFile_;
  if (file->checkDisk) {
    file->checkDisk = false;
    // Unwritten changes win over a change on disk: they are the newer intent.
    if (!file->dirty && (!file->loaded || settingsFileStamp(file->path) != file->stamp))
      load(*file);
  }
  return file;
}

SettingsStore::File* SettingsStore::findOrLoad(const char* path) {
  auto named = namedAs_.find(path);
  if (named != namedAs_.end())
    return named->second;
  std::unique_ptr<File>& slot = files_[settingsFileIdentity(path)];
  if (!slot) {
    slot = std::make_unique<File>();
    slot->path = path;
    removeLeftoverSettingsTemp(slot->path);
    load(*slot);
  }
  namedAs_.emplace(path, slot.get());
  return slot.get();
}

void SettingsStore::load(File& file) {
  // The stamp is taken first: a change racing with the read is seen next time.
  file.stamp = settingsFileStamp(file.path);
  std::string text;
  file.loaded = readSettingsFile(file.path, text) != SettingsReadResult::Failed;
  // A file that cannot be read keeps what was last read of it; it takes no
  // writes until it can be read again, so that writing cannot wipe it.
  if (file.loaded)
    file.document = SettingsDocument::parse(std::move(text));
}

bool SettingsStore::writeBack(File& file) {
  const SettingsDocument& document = file.document;
  auto text = [&document](const SettingsTextSink& sink) { return document.serialize(sink); };
  if (!replaceSettingsFile(file.path, text, file.failure))
    return false;
  file.dirty = false;
  // The file now holds the newest state: what was dropped before is superseded.
  file.writesRefused = false;
  file.failureReported = false;
  file.stamp = settingsFileStamp(file.path);
  ++filesWritten_;
  return true;
}

void SettingsStore::refuseWrite(File& file) {
  if (file.writesRefused)
    return;
  file.writesRefused = true;
  file.failure = "it exists but could not be read, so changes to it were not made";
}

void SettingsStore::noteActivity() {
  if (endOfMessagePending_)
    return;
  endOfMessagePending_ = true;
  if (activityCallback_)
    activityCallback_();
}
