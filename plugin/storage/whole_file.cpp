#include "storage/whole_file.h"

#include <windows.h>

#include <algorithm>

#include "handles.h"
#include "system_error_text.h"

namespace {

// The system's words for the last error: "Access is denied (error 5)".
std::string lastErrorText() {
  return systemErrorText(GetLastError());
}

bool writeAll(HANDLE file, const std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - written, 1u << 20));
    DWORD done = 0;
    if (!WriteFile(file, text.data() + written, chunk, &done, nullptr) || done == 0)
      return false;
    written += done;
  }
  return FlushFileBuffers(file) != 0;
}

constexpr int kReplaceTries = 8;
constexpr DWORD kReplacePauseMs = 25;

}  // namespace

std::string whyFileCannotBeReplaced(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return "";
  if (attributes & FILE_ATTRIBUTE_DIRECTORY)
    return "is a folder";
  if (attributes & FILE_ATTRIBUTE_READONLY)
    return "is read-only";
  return "";
}

bool replaceFileWithTemporary(const std::string& temp, const std::string& path) {
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    const DWORD error = GetLastError();
    const bool held = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
    if (!held || attempt == kReplaceTries)
      return false;
    Sleep(kReplacePauseMs);
  }
}

bool readWholeFile(const std::string& path, std::string& text, std::string& problem) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    problem = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                  ? "does not exist"
                  : "cannot be read: " + lastErrorText();
    return false;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    problem = "is a folder";
    return false;
  }
  const FileHandle file =
      ownedFile(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.get(), &size)) {
    problem = "cannot be read: " + lastErrorText();
    return false;
  }
  if (static_cast<unsigned long long>(size.QuadPart) > kMaxWholeFileBytes) {
    problem = "is larger than " + std::to_string(kMaxWholeFileBytes / (1024 * 1024)) + " MB";
    return false;
  }
  text.assign(static_cast<size_t>(size.QuadPart), '\0');
  size_t read = 0;
  while (read < text.size()) {
    DWORD done = 0;
    if (!ReadFile(file.get(), &text[read], static_cast<DWORD>(text.size() - read), &done,
                  nullptr)) {
      problem = "cannot be read: " + lastErrorText();
      return false;
    }
    if (done == 0)
      break;
    read += done;
  }
  // A file that shrank while it was read is taken as far as it went.
  text.resize(read);
  return true;
}

bool writeWholeFile(const std::string& path, const std::string& text, std::string& problem) {
  problem = whyFileCannotBeReplaced(path);
  if (!problem.empty())
    return false;
  const std::string temp = path + ".tmp";
  FileHandle file = ownedFile(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    problem = "cannot be written: " + lastErrorText();
    return false;
  }
  bool written = writeAll(file.get(), text);
  if (!written)
    problem = "cannot be written: " + lastErrorText();
  // Closed here, not by the owner: a close that fails loses what was written.
  if (!CloseHandle(file.release()) && written) {
    problem = "cannot be written: " + lastErrorText();
    written = false;
  }
  if (written && !replaceFileWithTemporary(temp, path)) {
    problem = "cannot be replaced: " + lastErrorText();
    written = false;
  }
  if (!written)
    DeleteFileA(temp.c_str());
  return written;
}
