/*
 * Checks the client side that hands a command to a running host, first inside this process and
 * then with real blackbox.exe processes. The process tests share a fixture that copies the program
 * to a temporary folder and starts it on a private desktop, so a client can meet only the host
 * that the test started. Results are read from exit codes, which match the values that
 * sendCommandToHost returns. Hosts are ended with their own quit command, which also proves that
 * the command arrived.
 */
#include "app/exec_client.h"

#include <gtest/gtest.h>

#include "host_api.h"
#include "app/host_window.h"
#include "app/registrations.h"
#include "support/recorder_window.h"
#include "support/screenshot.h"

namespace {

TEST(ExecClientTest, ACommandSentToTheHostIsBroadcast) {
  ASSERT_NE(createHostWindow(GetModuleHandleA(nullptr)), nullptr);
  RecorderWindow receiver;
  receiver.registerWithHost({kHostMsgBroadcast});

  EXPECT_EQ(sendCommandToHost(GetBBWnd(), "@Tickwarden.task.new"), kExecDelivered);
  // Messages are pumped for up to two seconds, so the check does not depend on the broadcast
  // having run before the send returned.
  EXPECT_TRUE(pumpUntil([&] { return !receiver.messages().empty(); }, 2000));
  static const ExpectedMessage kNew[] = {{kHostMsgBroadcast, kText, 0, 0, "@Tickwarden.task.new"},
                                         {0}};
  EXPECT_TRUE(receivedInOrder(receiver, kNew));

  // The handle is kept because GetBBWnd returns null once the window is destroyed. A stale handle
  // and a null one must both give kExecNoHost.
  HWND gone = GetBBWnd();
  destroyHostWindow();
  clearRegistrations();
  EXPECT_EQ(sendCommandToHost(gone, "@Tickwarden.task.new"), kExecNoHost);
  EXPECT_EQ(sendCommandToHost(nullptr, "@Tickwarden.task.new"), kExecNoHost);
}

// Enumeration callback; out points to a bool that is set on a match and otherwise left alone, so
// the caller must start it as false.
BOOL CALLBACK noteHostWindow(HWND window, LPARAM out) {
  char className[64] = {};
  GetClassNameA(window, className, sizeof className);
  if (std::string(className) == kHostWindowClass)
    *reinterpret_cast<bool*>(out) = true;
  return TRUE;
}

// blackbox.exe processes on a desktop of their own, so that host windows of
// other test programs on the shared desktop are not found.
class ExecProcessTest : public testing::Test {
 protected:
  void SetUp() override {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // The process id keeps test programs that run at the same time out of each other's folder and
    // desktop.
    hostFolder = std::string(folder) + "host_app_exec_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(hostFolder.c_str(), nullptr);
    exe = hostFolder + "\\blackbox.exe";
    ASSERT_TRUE(CopyFileA(windowsPath(std::string(BUILD_DIR) + "/blackbox.exe").c_str(),
                          exe.c_str(), FALSE))
        << "blackbox.exe must be built first";
    desktopName = "host_app_exec_" + std::to_string(GetCurrentProcessId());
    desktop = CreateDesktopA(desktopName.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    ASSERT_NE(desktop, nullptr);
  }
  void TearDown() override {
    // TearDown also runs after a failed ASSERT, so each handle is checked first. The zero timeout
    // just asks whether the host still runs; one left behind is ended here.
    if (host.hProcess) {
      if (WaitForSingleObject(host.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(host.hProcess, 99);
      CloseHandle(host.hProcess);
      CloseHandle(host.hThread);
    }
    if (desktop)
      CloseDesktop(desktop);
    DeleteFileA(exe.c_str());
    RemoveDirectoryA(hostFolder.c_str());
  }

  PROCESS_INFORMATION start(const std::string& arguments) {
    // The path is quoted because the temporary folder may contain spaces, and CreateProcessA takes
    // the program from the command line when its first parameter is null.
    std::string commandLine = "\"" + exe + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // Puts the child on the private desktop; without this it would inherit the desktop of the test
    // program.
    startup.lpDesktop = &desktopName[0];
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                               hostFolder.c_str(), &startup, &process));
    // If the start failed, the handles are still null, which finish and TearDown take as no
    // process.
    return process;
  }
  // The exit code of a started run, or -1 when it did not end in time.
  static int finish(PROCESS_INFORMATION& process) {
    if (!process.hProcess)
      return -1;
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, 15000) == WAIT_OBJECT_0)
      GetExitCodeProcess(process.hProcess, &code);
    else
      TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    // Clears the closed handles, so a second call returns -1 instead of using them again.
    process = {};
    return static_cast<int>(code);
  }
  int run(const std::string& arguments) {
    PROCESS_INFORMATION process = start(arguments);
    return finish(process);
  }
  bool hostWindowOnDesktop() {
    bool found = false;
    EnumDesktopWindows(desktop, noteHostWindow, reinterpret_cast<LPARAM>(&found));
    return found;
  }

  std::string hostFolder, exe, desktopName;
  HDESK desktop = nullptr;
  PROCESS_INFORMATION host{};
};

TEST_F(ExecProcessTest, ExecFailsWithoutAHostAndReachesARunningOne) {
  EXPECT_EQ(run("-exec \"@Tickwarden.task.new\""), kExecNoHost);

  host = start("");
  ASSERT_NE(host.hProcess, nullptr);
  // CreateProcessA returns before the host has made its window, so a client started at once could
  // still find no host.
  ASSERT_TRUE(pumpUntil([&] { return hostWindowOnDesktop(); }, 10000));

  EXPECT_EQ(run("-exec \"@Tickwarden.task.new\""), kExecDelivered);
  // The host's own quit command ends it cleanly.
  EXPECT_EQ(run(std::string("-exec ") + kHostCommandQuit), kExecDelivered);
  ASSERT_EQ(WaitForSingleObject(host.hProcess, 10000), WAIT_OBJECT_0);
  // Starts at 99 so that a failed query cannot pass for the expected 0.
  DWORD code = 99;
  GetExitCodeProcess(host.hProcess, &code);
  EXPECT_EQ(code, 0u);
}

TEST_F(ExecProcessTest, AWaitingExecReachesAHostThatIsStillStarting) {
  PROCESS_INFORMATION client = start(std::string("-wait-for-host 10000 -exec ") + kHostCommandQuit);
  ASSERT_NE(client.hProcess, nullptr);
  // As scripts/exec.sh right after scripts/run-tickwarden.sh: the client is
  // there before the host's window.
  Sleep(300);
  EXPECT_EQ(WaitForSingleObject(client.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT))
      << "the client gave up before a host had a chance to start";

  host = start("");
  ASSERT_NE(host.hProcess, nullptr);
  // finish allows 15 seconds, longer than the client's own wait of 10, so a client that runs out
  // of time still reports its own exit code.
  EXPECT_EQ(finish(client), kExecDelivered);
  // The command reached the host: its own quit command ends it cleanly.
  ASSERT_EQ(WaitForSingleObject(host.hProcess, 10000), WAIT_OBJECT_0);
  DWORD code = 99;
  GetExitCodeProcess(host.hProcess, &code);
  EXPECT_EQ(code, 0u);
}

TEST_F(ExecProcessTest, TheWaitEndsWhenItRunsOutOrAHostRuns) {
  constexpr DWORD kWaitMs = 400;
  const std::string wait = "-wait-for-host " + std::to_string(kWaitMs);
  for (const std::string& arguments : {wait, wait + " -exec @A"}) {
    const DWORD started = GetTickCount();
    EXPECT_EQ(run(arguments), kExecNoHost) << arguments;
    // The unsigned difference stays right even if the tick count wraps to 0 between the two
    // readings.
    EXPECT_GE(GetTickCount() - started, kWaitMs) << arguments << " did not wait";
  }

  host = start("");
  ASSERT_NE(host.hProcess, nullptr);
  // A wait without a command ends with 0 as soon as a host is found and leaves that host running,
  // as the next line checks.
  EXPECT_EQ(run("-wait-for-host 10000"), 0);
  EXPECT_TRUE(hostWindowOnDesktop());
  EXPECT_EQ(run(std::string("-wait-for-host 0 -exec ") + kHostCommandQuit), kExecDelivered);
  EXPECT_EQ(WaitForSingleObject(host.hProcess, 10000), WAIT_OBJECT_0);
}

}  // namespace
