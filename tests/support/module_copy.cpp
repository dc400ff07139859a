/*
 * Copies a module file and maps the copy through wide paths, and finds the running program's own
 * path as a source for such a copy.
 */
#include "support/module_copy.h"

#include <gtest/gtest.h>

namespace {

// The wide form of a path; past the plain length limit, its long form.
std::wstring widePath(const std::string& path) {
  const std::wstring wide(path.begin(), path.end());
  // The prefix switches off path normalisation, so a long path must be absolute and use
  // backslashes.
  return path.size() < MAX_PATH ? wide : L"\\\\?\\" + wide;
}

}  // namespace

HMODULE mapModuleCopy(const std::string& source, const std::string& target) {
  if (!CopyFileW(widePath(source).c_str(), widePath(target).c_str(), FALSE)) {
    ADD_FAILURE() << "cannot copy " << source << " to " << target << ": error " << GetLastError();
    return nullptr;
  }
  const HMODULE module =
      LoadLibraryExW(widePath(target).c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  if (!module)
    ADD_FAILURE() << "cannot map " << target << ": error " << GetLastError();
  return module;
}

std::string thisProgramPath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    // A result as large as the buffer means the path was cut, so the buffer doubles, 260 to 520
    // and on, until the path fits.
    const DWORD length = GetModuleFileNameA(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}
