// The real blackbox.exe with the real Tickwarden.dll, started as a process of
// its own in a fresh folder, for end-to-end tests.
//
//   HostProcess host("popup");          // folder, exe, DLL and plugins.rc
//   host.writeStyle("selected.color: #C04000\r\n");
//   WriteInt(host.taskFile().c_str(), "Tickwarden.taskCount:", 1);  // in-process
//   flushSettings();                    // ... key functions, then written out
//   ASSERT_TRUE(host.start());
//   HWND popup = host.waitForWindow("TickwardenPopupWindowClass", nullptr, 5000);
//   host.close();
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "support/window_text.h"

class HostProcess {
 public:
  // Makes (or empties) the folder ARTIFACTS\RUN_NAME (RUN: e2eRunName()) with
  // blackbox.exe, the plug-in folder plugins\Tickwarden\ holding
  // Tickwarden.dll (the build's, or the one that the environment variable
  // TICKWARDEN_DLL names), and plugins.rc.
  explicit HostProcess(const std::string& name);
  ~HostProcess();
  HostProcess(const HostProcess&) = delete;
  HostProcess& operator=(const HostProcess&) = delete;

  // Folders end in a backslash.
  const std::string& folder() const { return folder_; }
  const std::string& pluginFolder() const { return pluginFolder_; }
  std::string taskFile() const { return pluginFolder_ + "Tickwarden.tsx"; }
  std::string settingsFile() const { return pluginFolder_ + "Tickwarden.rc"; }

  // The host's style file beside the exe.
  void writeStyle(const std::string& text) const;
  // Copies the type icons of plugin/resources into the plug-in folder.
  void copyIcons() const;

  // Starts blackbox.exe in its folder (TZ=Europe/Berlin) and waits for its
  // main window; false when it did not come up.
  bool start();
  bool running() const;
  DWORD processId() const { return process_.dwProcessId; }
  HWND hostWindow() const { return hostWindow_; }

  // Top-level windows of the host process; a null class or title matches any.
  std::vector<HWND> windows(const char* className, const char* title) const;
  // Waits until such a window exists (and, if asked, is visible); null if none came.
  HWND waitForWindow(const char* className, const char* title, DWORD timeoutMs,
                     bool mustBeVisible = false) const;

  // Runs "blackbox.exe -exec COMMAND" against this host (COMMAND as one
  // argument, whatever quotes it holds); its exit code, or -1
  // when it could not start or did not end within 10 s (it is ended then).
  DWORD exec(const std::string& command) const;

  // Asks the host to close and waits for it to end; kills it after the timeout.
  // The host's exit code, or a non-zero code when it had to be killed.
  DWORD close(DWORD timeoutMs = 10000);

 private:
  std::string folder_;
  std::string pluginFolder_;
  PROCESS_INFORMATION process_{};
  HWND hostWindow_ = nullptr;
};

// The titles of the host's message boxes ("Tickwarden", "Cannot load icon",
// ...).
std::vector<std::string> messageBoxTitles(const HostProcess& host);

// Sends "@Tickwarden.task.add COMMAND" to the host and reads back the minute
// that the host gave the new task: the one of the text (or program), once
// the task file holds `count` tasks. False when the command failed or no such
// task was saved in kHostAnswerMs.
bool addTask(const HostProcess& host, const std::string& command, const std::string& textOrProgram,
             int count, SYSTEMTIME& due);
