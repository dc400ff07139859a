#include "robustness/plugin_run.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "host/lifecycle.h"
#include "host_window.h"
#include "platform.h"
#include "plugin_state.h"
#include "settings_store.h"
#include "support/screenshot.h"

namespace {

int WINAPI fakeMessageBox(HWND, const char* text, const char* caption, UINT flags) {
  FakeCalls& calls = fakeCalls();
  calls.boxes.push_back({text ? text : "(null)", caption ? caption : "(null)", flags});
  return calls.answer ? calls.answer(calls.boxes.back()) : IDNO;
}

HINSTANCE WINAPI fakeShellExecute(HWND, const char*, const char*, const char*, const char*, int) {
  ++fakeCalls().launches;
  return reinterpret_cast<HINSTANCE>(42);
}

BOOL WINAPI cancelOpenFileName(OPENFILENAMEA*) {
  ++fakeCalls().openDialogs;
  return FALSE;
}

// The minute scheduler's timers never fire: no task falls due during a test.
UINT_PTR WINAPI fakeSetTimer(HWND, UINT_PTR id, UINT, TIMERPROC) {
  return id ? id : 4242;
}

BOOL WINAPI fakeKillTimer(HWND, UINT_PTR) {
  return TRUE;
}

void WINAPI fixedLocalTime(SYSTEMTIME* time) {
  *time = SYSTEMTIME{};
  time->wYear = 2030;
  time->wMonth = 6;
  time->wDay = 15;
  time->wHour = 10;
  time->wMinute = 30;
}

std::string newFolder() {
  static int serial = 0;
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  char name[MAX_PATH];
  std::snprintf(name, sizeof name, "%srobustness-%lu-%d\\", temp, GetCurrentProcessId(), ++serial);
  CreateDirectoryA(name, nullptr);
  return name;
}

void removeFolder(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        DeleteFileA((folder + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

}  // namespace

FakeCalls& fakeCalls() {
  static FakeCalls calls;
  return calls;
}

void PluginRunTest::SetUp() {
  pluginState() = PluginState{};
  fakeCalls() = FakeCalls{};
  Platform& p = platform();
  p.messageBox = fakeMessageBox;
  p.shellExecute = fakeShellExecute;
  p.getOpenFileName = cancelOpenFileName;
  p.setTimer = fakeSetTimer;
  p.killTimer = fakeKillTimer;
  p.getLocalTime = fixedLocalTime;
  folder_ = newFolder();
  ASSERT_NE(nullptr, createHostWindow(GetModuleHandleA(nullptr)));
}

void PluginRunTest::TearDown() {
  stop();
  // Writes still pending go to this test's folder before it is removed.
  flushWrites();
  destroyHostWindow();
  if (module_)
    FreeLibrary(module_);
  module_ = nullptr;
  pluginState() = PluginState{};
  platform() = realPlatform();
  removeFolder(folder_);
}

bool PluginRunTest::startUp() {
  // The start function takes its folder and file names from the module's
  // path, so a copy of the plug-in DLL in the test's folder is mapped, never
  // run: neither its imports nor its entry point are touched.
  const std::string dll = pathOf("Tickwarden.dll");
  if (!CopyFileA(windowsPath(BUILD_DIR "/Tickwarden.dll").c_str(), dll.c_str(), FALSE)) {
    ADD_FAILURE() << "the plug-in DLL must be built first";
    return false;
  }
  module_ = LoadLibraryExA(dll.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  if (!module_) {
    ADD_FAILURE() << "cannot map " << dll << ": " << GetLastError();
    return false;
  }
  started_ = startPlugin(module_) == 0;
  pumpMessages();
  return started_;
}

void PluginRunTest::stop() {
  if (started_)
    stopPlugin();
  started_ = false;
}

bool PluginRunTest::flushWrites() {
  return endOfMessageSettings();
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool fileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
