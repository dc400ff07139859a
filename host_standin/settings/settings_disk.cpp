/*
 * Reads settings files whole and replaces them whole by way of a temporary file in the same
 * folder. A replacement first clears a leftover temporary file and checks that the target may be
 * replaced, then lets the source write its text through a sink. The move over the target is
 * reached only when the writes, the flush and the close have succeeded, so an earlier failure
 * leaves the target as it was. No state is kept between calls.
 */
#include "settings/settings_disk.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// The cast comes before the shift, since shifting a 32-bit DWORD by 32 is undefined. High 1 and
// low 5 give 4294967301.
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
  // True also when there is nothing to close. The handle is forgotten even if CloseHandle fails,
  // so a later call or the destructor does not close it twice.
  bool close() {
    bool closed = !valid() || CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

bool writeAll(HANDLE file, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    // At most 1 MiB per call, which fits a DWORD however long the text is; 2.5 MiB takes at least
    // three calls.
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1 << 20));
    DWORD written = 0;
    // Zero bytes written without an error counts as a failure, or the loop might never end.
    if (!WriteFile(file, text.data() + done, chunk, &written, nullptr) || written == 0)
      return false;
    done += written;
  }
  return true;
}

// The system's text for the error, as "Access is denied (error 5)".
std::string errorText(DWORD error) {
  char* buffer = nullptr;
  DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::string text(buffer ? buffer : "", buffer ? length : 0);
  LocalFree(buffer);
  while (!text.empty() &&
         (text.back() == '.' || std::isspace(static_cast<unsigned char>(text.back()))))
    text.pop_back();
  if (text.empty())
    text = "system error";
  return text + " (error " + std::to_string(error) + ")";
}

// Why the target must not be replaced, or empty when it may be.
std::string refusalToReplace(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  // A target that does not exist yet ends here, and that is no reason to refuse.
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return std::string();
  if (attributes & FILE_ATTRIBUTE_DIRECTORY)
    return "a folder has the file's name";
  // Tested here, as a replace would put a writable file in its place.
  if (attributes & FILE_ATTRIBUTE_READONLY)
    return "the file is read-only";
  return std::string();
}

// A file that any program has open cannot be replaced (under Wine, even one
// opened with FILE_SHARE_DELETE). Readers such as a virus scanner, an indexer
// or a script that polls the file hold it for moments, so a replace that
// meets one is tried again for about half a second before it counts as failed.
constexpr int kReplaceTries = 20;
// Twenty tries have 19 pauses between them: 19 * 25 = 475 ms.
constexpr DWORD kReplacePauseMs = 25;

bool replaceWithRetries(const std::string& temp, const std::string& path) {
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    DWORD error = GetLastError();
    bool heldByAReader = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
    if (!heldByAReader || attempt == kReplaceTries)
      return false;
    Sleep(kReplacePauseMs);
  }
}

}  // namespace

std::string settingsFileIdentity(const char* path) {
  std::string identity;
  DWORD size = GetFullPathNameA(path, 0, nullptr, nullptr);
  if (size > 0) {
    std::vector<char> full(size);
    DWORD length = GetFullPathNameA(path, size, full.data(), nullptr);
    // The first call counts the terminator and the second does not: a path of 9 characters gives
    // size 10, then length 9. A length not below size means that the path outgrew the buffer, and
    // the name is used as given.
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
  DWORD attributes = GetFileAttributesA(path.c_str());
  // Tested before opening, because CreateFileA on a folder fails with access denied here and would
  // be reported as Failed.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return SettingsReadResult::Missing;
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

// The same folder normally means the same volume, which the move needs: MoveFileExA is not given
// the flag that allows copying between volumes.
std::string settingsTempPath(const std::string& path) {
  return path + ".tmp";
}

void removeLeftoverSettingsTemp(const std::string& path) {
  std::string temp = settingsTempPath(path);
  DWORD attributes = GetFileAttributesA(temp.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    DeleteFileA(temp.c_str());
}

bool replaceSettingsFile(const std::string& path, const SettingsTextSource& source,
                         std::string& failure) {
  removeLeftoverSettingsTemp(path);
  failure = refusalToReplace(path);
  if (!failure.empty())
    return false;
  std::string temp = settingsTempPath(path);
  FileHandle file(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    failure = "the temporary file " + temp + " could not be made: " + errorText(GetLastError());
    return false;
  }
  DWORD error = ERROR_SUCCESS;
  bool written = source([&](std::string_view piece) {
    if (writeAll(file.get(), piece))
      return true;
    // Saved at once, since the source may make further calls before it returns and those can
    // change the last error.
    error = GetLastError();
    return false;
  });
  // Flushed before the move, so that the target's name is not given to data still waiting in the
  // cache.
  if (written && !FlushFileBuffers(file.get())) {
    error = GetLastError();
    written = false;
  }
  // close() stands first in the condition so that it runs after a failed write too: the handle
  // shares nothing, and while open it would block the move and the delete. An earlier error is
  // kept.
  if (!file.close() && written) {
    error = GetLastError();
    written = false;
  }
  if (!written) {
    failure = "writing the temporary file " + temp + " failed: " + errorText(error);
  } else if (!replaceWithRetries(temp, path)) {
    failure = "the temporary file " + temp + " could not replace it: " + errorText(GetLastError());
  } else {
    return true;
  }
  DeleteFileA(temp.c_str());
  return false;
}
