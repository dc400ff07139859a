#include "settings_disk.h"

#include <algorithm>
#include <vector>

namespace {

uint64_t combine(DWORD high, DWORD low) {
  return static_cast<uint64_t>(high) << 32 | low;
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { close(); }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  bool close() {
    bool closed = !valid() || CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

bool writeAll(HANDLE file, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1 << 20));
    DWORD written = 0;
    if (!WriteFile(file, text.data() + done, chunk, &written, nullptr) || written == 0)
      return false;
    done += written;
  }
  return true;
}

}  // namespace

std::string settingsFileIdentity(const char* path) {
  std::string identity;
  DWORD size = GetFullPathNameA(path, 0, nullptr, nullptr);
  if (size > 0) {
    std::vector<char> full(size);
    DWORD length = GetFullPathNameA(path, size, full.data(), nullptr);
    if (length > 0 && length < size)
      identity.assign(full.data(), length);
  }
  if (identity.empty())
    identity = path;
  for (char& c : identity) {
    if (c == '/')
      c = '\\';
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return identity;
}

SettingsFileStamp settingsFileStamp(const std::string& path) {
  SettingsFileStamp stamp;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
    stamp.exists = true;
    stamp.size = combine(data.nFileSizeHigh, data.nFileSizeLow);
    stamp.lastWrite =
        combine(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime);
  }
  return stamp;
}

SettingsReadResult readSettingsFile(const std::string& path, std::string& text) {
  text.clear();
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    DWORD error = GetLastError();
    bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return missing ? SettingsReadResult::Missing : SettingsReadResult::Failed;
  }
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > 0x7FFFFFFF)
    return SettingsReadResult::Failed;
  text.resize(static_cast<size_t>(size.QuadPart));
  size_t done = 0;
  while (done < text.size()) {
    DWORD read = 0;
    DWORD chunk = static_cast<DWORD>(text.size() - done);
    if (!ReadFile(file.get(), &text[done], chunk, &read, nullptr))
      return SettingsReadResult::Failed;
    if (read == 0)
      break;  // shorter than it was a moment ago
    done += read;
  }
  text.resize(done);
  return SettingsReadResult::Read;
}

std::string settingsTempPath(const std::string& path) {
  return path + ".tmp";
}

bool replaceSettingsFile(const std::string& path, const std::string& text) {
  std::string temp = settingsTempPath(path);
  FileHandle file(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid())
    return false;
  bool written = writeAll(file.get(), text) && FlushFileBuffers(file.get());
  written = file.close() && written;
  if (written &&
      MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  DeleteFileA(temp.c_str());
  return false;
}
