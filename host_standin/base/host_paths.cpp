/*
 * Gets the exe's full path and cuts it after the last slash; the result is empty when the path
 * cannot be read.
 */
#include "base/host_paths.h"

#include <windows.h>

std::string executableDirectory() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (length == 0)
      return std::string();
    // A length equal to the buffer size means a cut-off path: 300 characters do not fit in 260 but
    // do in 520.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
