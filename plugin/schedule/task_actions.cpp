#include "schedule/task_actions.h"

#include "platform.h"
#include "windows/popup_window.h"

namespace {

void runProgram(const Task& task) {
  // The launch's result is not looked at: a task that fails to start its
  // program is retired like any other.
  platform().shellExecute(nullptr, "open", task.program(), task.params(), nullptr, SW_SHOWNORMAL);
}

}  // namespace

void performTaskAction(const Task& task) {
  switch (task.type()) {
    case PopupWindow:
      showPopupMessage(task.text());
      break;
    case RunProgram:
      runProgram(task);
      break;
    case Logoff:
      requestExitWindows(EWX_LOGOFF);
      break;
    case Restart:
      requestExitWindows(EWX_REBOOT);
      break;
    case Suspend:
      suspendSystem();
      break;
    case Shutdown:
      requestExitWindows(EWX_POWEROFF);
      break;
    default:
      break;
  }
}

bool requestExitWindows(UINT flags) {
  if (platform().exitWindowsEx(flags, 0))
    return true;
  // Refused: the process may lack the shutdown privilege; enable it and try once more.
  if (!enableShutdownPrivilege())
    return false;
  return platform().exitWindowsEx(flags, 0) != FALSE;
}

bool suspendSystem() {
  if (!enableShutdownPrivilege())
    return false;
  // Not forced: applications are asked first.
  return platform().setSystemPowerState(TRUE, FALSE) > 0;
}

bool enableShutdownPrivilege() {
  HANDLE token = nullptr;
  if (!platform().openProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY,
                                   &token))
    return false;

  bool enabled = false;
  LUID shutdown;
  if (platform().lookupPrivilegeValue(nullptr, "SeShutdownPrivilege", &shutdown)) {
    TOKEN_PRIVILEGES wanted{};
    wanted.PrivilegeCount = 1;
    wanted.Privileges[0].Luid = shutdown;
    wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    TOKEN_PRIVILEGES previous{};
    DWORD previousLength = 0;
    enabled = platform().adjustTokenPrivileges(token, FALSE, &wanted, sizeof previous, &previous,
                                               &previousLength) != FALSE;
  }
  platform().closeHandle(token);
  return enabled;
}
