/*
 * Reads and writes whole files through Win32 calls, so the bytes are compared without any newline
 * translation.
 */
#include "support/file_bytes.h"

#include <windows.h>

#include <gtest/gtest.h>

const char kMissingFile[] = "<missing>";

std::string fileBytesOrMissing(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return kMissingFile;
  // The size is only a first guess at the length; the resize after reading cuts the string to the
  // bytes that really arrived. An empty file skips the read and gives an empty string.
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  if (!bytes.empty())
    ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

bool fileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
  // Replaces an existing file's contents. With no sharing granted, this fails while someone else
  // has the file open.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  const BOOL ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  // Closed before the check, because a failed ASSERT returns from the function at once.
  CloseHandle(file);
  ASSERT_TRUE(ok && written == bytes.size()) << path;
}
