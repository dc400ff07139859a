/*
 * Sets up a private folder with the host, the plug-in and its list of plug-ins, runs the host
 * there as a child process and talks to it from outside. The constructor prepares files only; a
 * test adds its style and settings, then calls start(), which fills process_ and hostWindow_.
 * Window searches filter the desktop's top-level windows by that process, and exec() passes
 * commands through a second, short-lived instance of the same program. close() ends the host and
 * resets both members, and the destructor calls it for a host that is still running.
 */
#include "e2e/host_process.h"

#include <cstdlib>
#include <cstring>

#include "e2e/e2e_support.h"
#include "host_api.h"
#include "app/host_window.h"
#include "settings/settings_store.h"
#include "support/screenshot.h"

namespace {

// Both end in a separator, so file names can be appended directly.
const std::string kBuildDir = windowsPath(BUILD_DIR) + "\\";
const std::string kResources = windowsPath(SOURCE_DIR "/plugin/resources/");

// The DLL under test: the build's, or the copy that TICKWARDEN_DLL names with
// a Unix path (such as the one unpacked from the release archive).
std::string pluginDll() {
  const char* chosen = std::getenv("TICKWARDEN_DLL");
  return chosen && *chosen ? windowsPath(chosen) : kBuildDir + "Tickwarden.dll";
}

// Replaces an existing file. The bytes are written unchanged, so the caller supplies the \r\n line
// ends.
void writeFile(const std::string& path, const std::string& text) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

// Deletes the files of a folder (not its subfolders).
void emptyFolder(const std::string& folder) {
  WIN32_FIND_DATAA found;
  // The folder must end in a backslash, since the pattern and the file names are appended to it as
  // they are.
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    return;
  do {
    // This also skips the "." and ".." entries, which carry the directory attribute.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      DeleteFileA((folder + found.cFileName).c_str());
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

// This process's environment with TZ set for the child: the test's own TZ
// was cleared for msvcrt at start-up.
std::vector<char> childEnvironment() {
  std::vector<char> block;
  char* strings = GetEnvironmentStringsA();
  for (const char* entry = strings; *entry; entry += std::strlen(entry) + 1) {
    // Names of environment variables ignore case on Windows. Dropping the inherited entry leaves
    // the one added below as the only TZ.
    if (_strnicmp(entry, "TZ=", 3) != 0)
      block.insert(block.end(), entry, entry + std::strlen(entry) + 1);
  }
  FreeEnvironmentStringsA(strings);
  const char tz[] = "TZ=" TEST_TIME_ZONE;
  // sizeof includes the string's own terminator; the extra zero after it marks the end of the
  // whole block.
  block.insert(block.end(), tz, tz + sizeof tz);
  block.push_back('\0');
  return block;
}

// The text as one argument of a command line, as the C runtime splits it:
// quotes inside are escaped, and so are the backslashes before a quote.
std::string quotedArgument(const std::string& text) {
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (char c : text) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are held back until the next character shows what they mean. One backslash
    // before a quote becomes three and then the quote, while the one in a\b stays single.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  // The closing quote follows, so trailing backslashes are doubled; otherwise the last one would
  // escape it and the argument would run on.
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

// Carries the filter into the EnumWindows callback and the matches back out. A null class or title
// is not checked.
struct WindowQuery {
  DWORD processId;
  const char* className;
  const char* title;
  std::vector<HWND> found;
};

// Returns TRUE for rejected windows too, because FALSE would stop the enumeration. The process
// check keeps out windows of another host that runs at the same time.
BOOL CALLBACK collectWindow(HWND window, LPARAM lParam) {
  auto& query = *reinterpret_cast<WindowQuery*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != query.processId)
    return TRUE;
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  if (query.className && std::strcmp(name, query.className) != 0)
    return TRUE;
  if (query.title && windowText(window) != query.title)
    return TRUE;
  query.found.push_back(window);
  return TRUE;
}

}  // namespace

// "#32770" is the system's class for dialogs, so other dialogs of the host would be listed as
// well.
std::vector<std::string> messageBoxTitles(const HostProcess& host) {
  std::vector<std::string> titles;
  for (HWND box : host.windows("#32770", nullptr))
    titles.push_back(windowText(box));
  return titles;
}

// `count` is the total after adding, not the number added, and must be met exactly. `due` is
// written only on success.
bool addTask(const HostProcess& host, const std::string& command, const std::string& textOrProgram,
             int count, SYSTEMTIME& due) {
  if (host.exec("@Tickwarden.task.add " + command) != 0)
    return false;
  const std::string file = host.taskFile();
  if (!waitForTaskFile([&] { return savedTaskCount(file) == count; }, kHostAnswerMs))
    return false;
  for (int i = 0; i < count; ++i) {
    const SavedTask task = savedTask(file, i);
    // The first match in file order wins, so the text or program should be unique among the saved
    // tasks.
    if (task.text == textOrProgram || task.program == textOrProgram) {
      due = task.when;
      return true;
    }
  }
  return false;
}

// The folder depends only on the run and `name`, so hosts that run at the same time need different
// names. Folders are created from the outside in, because CreateDirectory makes one level per
// call; one that exists already is kept and its files are deleted.
HostProcess::HostProcess(const std::string& name) {
  folder_ = artifactDirectory() + "\\" + e2eRunName() + "_" + name + "\\";
  pluginFolder_ = folder_ + "plugins\\Tickwarden\\";
  CreateDirectoryA(folder_.c_str(), nullptr);
  CreateDirectoryA((folder_ + "plugins").c_str(), nullptr);
  CreateDirectoryA(pluginFolder_.c_str(), nullptr);
  emptyFolder(folder_);
  emptyFolder(pluginFolder_);
  CopyFileA((kBuildDir + "blackbox.exe").c_str(), (folder_ + "blackbox.exe").c_str(), FALSE);
  CopyFileA(pluginDll().c_str(), (pluginFolder_ + "Tickwarden.dll").c_str(), FALSE);
  writeFile(folder_ + "plugins.rc", "plugins\\Tickwarden\\Tickwarden.dll\r\n");
  // The in-process settings store may hold these files from an earlier run.
  DeleteSetting(taskFile().c_str(), "*");
  DeleteSetting(settingsFile().c_str(), "*");
  flushSettings();
}

HostProcess::~HostProcess() {
  if (running())
    close();
}

void HostProcess::writeStyle(const std::string& text) const {
  writeFile(folder_ + "style.rc", text);
}

void HostProcess::copyIcons() const {
  for (const char* icon :
       {"popup.ico", "run.ico", "logoff.ico", "restart.ico", "suspend.ico", "shutdown.ico"})
    CopyFileA((kResources + icon).c_str(), (pluginFolder_ + icon).c_str(), FALSE);
}

bool HostProcess::start() {
  std::string commandLine = "\"" + folder_ + "blackbox.exe\"";
  std::vector<char> environment = childEnvironment();
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // With no separate program name, Windows takes the program from the command line, whose quotes
  // keep a folder with spaces in one piece. The call wants a writable buffer, hence
  // &commandLine[0].
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, environment.data(),
                      folder_.c_str(), &startup, &process_))
    return false;
  const DWORD startTime = GetTickCount();
  // Gives up after 20 seconds, or at once when the process ends. On a timeout the process still
  // runs, and close() later ends it without a window to ask.
  while (GetTickCount() - startTime < 20000 && running()) {
    const std::vector<HWND> found = windows(kHostWindowClass, nullptr);
    if (!found.empty()) {
      hostWindow_ = found.front();
      return true;
    }
    Sleep(20);
  }
  return false;
}

bool HostProcess::running() const {
  // A process handle becomes signalled when the process ends, so a zero wait that times out means
  // it is still alive.
  return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

std::vector<HWND> HostProcess::windows(const char* className, const char* title) const {
  WindowQuery query{process_.dwProcessId, className, title, {}};
  EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&query));
  return query.found;
}

HWND HostProcess::waitForWindow(const char* className, const char* title, DWORD timeoutMs,
                                bool mustBeVisible) const {
  const DWORD startTime = GetTickCount();
  for (;;) {
    for (HWND window : windows(className, title)) {
      if (!mustBeVisible || IsWindowVisible(window))
        return window;
    }
    // Tested after the search, so even a timeout of 0 looks once. A host that has ended cannot
    // open a window any more, so the wait stops early.
    if (GetTickCount() - startTime > timeoutMs || !running())
      return nullptr;
    pumpMessages();
    Sleep(50);
  }
}

DWORD HostProcess::exec(const std::string& command) const {
  std::string commandLine = "\"" + folder_ + "blackbox.exe\" -exec " + quotedArgument(command);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION client{};
  // The null environment lets the client inherit this process's own, unlike the host, which gets
  // the block with TZ from childEnvironment().
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                      folder_.c_str(), &startup, &client))
    return static_cast<DWORD>(-1);
  // Stays -1 for a client that is killed below, because the exit code is read only after a normal
  // end.
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(client.hProcess, 10000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(client.hProcess, &code);
  } else {
    // A client that hangs must not outlive the test and hold the host's files.
    TerminateProcess(client.hProcess, 99);
    WaitForSingleObject(client.hProcess, 5000);
  }
  CloseHandle(client.hThread);
  CloseHandle(client.hProcess);
  return code;
}

// Calling it again is harmless: process_ is cleared at the end, so a second call returns -1 and
// running() is false.
DWORD HostProcess::close(DWORD timeoutMs) {
  if (!process_.hProcess)
    return static_cast<DWORD>(-1);
  if (hostWindow_)
    PostMessageA(hostWindow_, WM_CLOSE, 0, 0);
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(process_.hProcess, 99);
    // TerminateProcess only starts the ending, so this waits until the process is gone and its
    // exit code, 99 here, can be read.
    WaitForSingleObject(process_.hProcess, 5000);
  }
  GetExitCodeProcess(process_.hProcess, &code);
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
  process_ = PROCESS_INFORMATION{};
  hostWindow_ = nullptr;
  return code;
}
