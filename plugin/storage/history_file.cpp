/*
 * Reads, extends or replaces the history file through Win32 calls, with failures handed back as
 * text and an empty text for success. Both writing functions first ask whether the file's
 * attributes forbid the change, then share one loop that writes until everything is out. Appending
 * goes straight into the file, while replacing fills a temporary file and swaps it in only once it
 * is complete.
 */
#include "storage/history_file.h"

#include <windows.h>

#include <algorithm>

#include "handles.h"
#include "storage/whole_file.h"
#include "system_error_text.h"

namespace {

std::string lastErrorReason() {
  return systemErrorText(GetLastError());
}

// The attributes' refusal, worded as this file's failures are: "it is read-only".
std::string attributeRefusal(const std::string& path) {
  // An empty refusal must stay empty, since callers take any text for a failure.
  const std::string refusal = whyFileCannotBeReplaced(path);
  return refusal.empty() ? refusal : "it " + refusal;
}

std::string writeAll(HANDLE file, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // Capped at 1 MiB, so the cast to DWORD cannot lose bits: a text of 2.5 MiB goes out in three
    // writes if each is complete.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1 << 20));
    DWORD written = 0;
    if (!WriteFile(file, text.data() + done, chunk, &written, nullptr))
      return lastErrorReason();
    // Without this, a write that succeeds with no bytes would repeat forever.
    if (written == 0)
      return "nothing could be written";
    done += written;
  }
  return "";
}

}  // namespace

std::string readHistoryFile(const std::string& path, std::string& text) {
  text.clear();
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return "it is a folder";
  const FileHandle file = ownedFile(CreateFileA(
      path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    // Only a missing file counts as an empty history; a missing folder gives a different error and
    // is reported.
    return error == ERROR_FILE_NOT_FOUND ? "" : systemErrorText(error);
  }
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size))
    return lastErrorReason();
  // Keeps the sizes below within a DWORD.
  if (size.QuadPart > 0x7FFFFFFF)
    return "it is too large";
  text.resize(static_cast<size_t>(size.QuadPart));
  size_t done = 0;
  while (done < text.size()) {
    DWORD read = 0;
    if (!ReadFile(file.get(), &text[done], static_cast<DWORD>(text.size() - done), &read, nullptr))
      return lastErrorReason();
    // The file may have shrunk since its size was taken, as others may write to it meanwhile; the
    // text is then cut to what was read.
    if (read == 0)
      break;
    done += read;
  }
  text.resize(done);
  return "";
}

std::string appendToHistoryFile(const std::string& path, const std::string& lines) {
  const std::string refusal = attributeRefusal(path);
  if (!refusal.empty())
    return refusal;
  // With append access alone, each write lands at the current end of the file, so there is no
  // seek.
  const FileHandle file =
      ownedFile(CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file)
    return lastErrorReason();
  return writeAll(file.get(), lines);
}

std::string replaceHistoryFile(const std::string& path, const std::string& text) {
  const std::string refusal = attributeRefusal(path);
  if (!refusal.empty())
    return refusal;
  const std::string temp = path + ".tmp";
  std::string failure;
  {
    // The block closes this unshared handle before the swap; while it is open, neither the swap
    // nor the delete could get at the file.
    const FileHandle file = ownedFile(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr,
                                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
      return "its temporary file " + temp + " could not be made: " + lastErrorReason();
    failure = writeAll(file.get(), text);
  }
  if (failure.empty() && !replaceFileWithTemporary(temp, path))
    failure = "it could not be replaced: " + lastErrorReason();
  if (!failure.empty())
    DeleteFileA(temp.c_str());
  return failure;
}
