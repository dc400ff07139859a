#include "schedule/task_actions.h"

#include "clock.h"
#include "platform.h"
#include "plugin_environment.h"
#include "system_error_text.h"
#include "storage/task_history.h"
#include "windows/popup_window.h"

namespace {

constexpr const char* kBoxCaption = "Tickwarden";

// Why the launch failed, from the codes that ShellExecute documents.
std::string launchFailureReason(int code) {
  switch (code) {
    case 0:
      return "the system is out of memory or resources";
    case ERROR_FILE_NOT_FOUND:
      return "the file was not found";
    case ERROR_PATH_NOT_FOUND:
      return "the path was not found";
    case SE_ERR_ACCESSDENIED:
      return "access to the file was denied";
    case SE_ERR_OOM:
      return "there was not enough memory";
    case ERROR_BAD_FORMAT:
      return "the file is not a program that Windows can run";
    case SE_ERR_SHARE:
      return "the file is in use by another program";
    case SE_ERR_ASSOCINCOMPLETE:
      return "the program associated with this kind of file is not set up completely";
    case SE_ERR_DDETIMEOUT:
      return "the program did not answer in time";
    case SE_ERR_DDEFAIL:
      return "the program did not take the request";
    case SE_ERR_DDEBUSY:
      return "the program was busy with other requests";
    case SE_ERR_NOASSOC:
      return "no program is associated with this kind of file";
    case SE_ERR_DLLNOTFOUND:
      return "a library that it needs was not found";
    default:
      return "error " + std::to_string(code);
  }
}

// ShellExecute reports a launch that did not happen by a value of 32 or less;
// the task is retired all the same, so the user must hear of it.
std::string runProgram(const Task& task) {
  const HINSTANCE result = platform().shellExecute(nullptr, "open", task.program(), task.params(),
                                                   nullptr, SW_SHOWNORMAL);
  const INT_PTR code = reinterpret_cast<INT_PTR>(result);
  if (code > 32) {
    recordTaskOutcome(task, TaskOutcome::Started);
    return "";
  }
  const std::string program = task.program();
  if (program.empty()) {
    recordTaskOutcome(task, TaskOutcome::DidNotStart, "the task names no program");
    return "The task's program did not start: the task names no program.";
  }
  const std::string reason = launchFailureReason(static_cast<int>(code));
  recordTaskOutcome(task, TaskOutcome::DidNotStart, reason);
  return "The task's program did not start: " + reason + ".\n\n" + program;
}

// The refusal of the call that just failed, with the reason it left.
SystemAnswer refusal() {
  return SystemAnswer{false, platform().getLastError()};
}

// The system may refuse to end the session or to suspend; the task is retired
// all the same, so the user must hear of it.
std::string powerActionOutcome(const Task& task, const char* action, const SystemAnswer& answer) {
  if (answer) {
    recordTaskOutcome(task, TaskOutcome::CarriedOut);
    return "";
  }
  const std::string reason = systemErrorText(answer.error);
  recordTaskOutcome(task, TaskOutcome::Refused, reason);
  return std::string("The system refused the task's ") + action + ": " + reason + ".";
}

}  // namespace

std::string performTaskAction(const Task& task, const CivilMinute& due) {
  switch (task.type()) {
    case PopupWindow:
      showPopupMessage(task.text(), due);
      recordTaskOutcome(task, TaskOutcome::Shown);
      break;
    case RunProgram:
      return runProgram(task);
    case Logoff:
      return powerActionOutcome(task, "logoff", requestExitWindows(EWX_LOGOFF));
    case Restart:
      return powerActionOutcome(task, "restart", requestExitWindows(EWX_REBOOT));
    case Suspend:
      return powerActionOutcome(task, "suspend", suspendSystem());
    case Shutdown:
      return powerActionOutcome(task, "shutdown", requestExitWindows(EWX_POWEROFF));
    default:
      break;
  }
  return "";
}

std::string performTaskAction(const Task& task) {
  return performTaskAction(task, localNow().minute);
}

void showActionFailures(const std::vector<std::string>& failures) {
  for (const std::string& failure : failures)
    platform().messageBox(environment().hostWindow, failure.c_str(), kBoxCaption,
                          MB_TOPMOST | MB_ICONERROR);
}

SystemAnswer requestExitWindows(UINT flags) {
  if (platform().exitWindowsEx(flags, 0))
    return SystemAnswer{};
  const SystemAnswer refused = refusal();
  // Refused: the process may lack the shutdown privilege; enable it and try once more.
  if (!enableShutdownPrivilege())
    return refused;
  if (platform().exitWindowsEx(flags, 0))
    return SystemAnswer{};
  return refusal();
}

SystemAnswer suspendSystem() {
  const SystemAnswer privilege = enableShutdownPrivilege();
  if (!privilege)
    return privilege;
  // Not forced: applications are asked first.
  if (platform().setSystemPowerState(TRUE, FALSE))
    return SystemAnswer{};
  return refusal();
}

SystemAnswer enableShutdownPrivilege() {
  HANDLE token = nullptr;
  if (!platform().openProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY,
                                   &token))
    return refusal();

  SystemAnswer answer;
  LUID shutdown;
  if (platform().lookupPrivilegeValue(nullptr, "SeShutdownPrivilege", &shutdown)) {
    TOKEN_PRIVILEGES wanted{};
    wanted.PrivilegeCount = 1;
    wanted.Privileges[0].Luid = shutdown;
    wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    TOKEN_PRIVILEGES previous{};
    DWORD previousLength = 0;
    const BOOL adjusted = platform().adjustTokenPrivileges(token, FALSE, &wanted, sizeof previous,
                                                           &previous, &previousLength);
    // Read before anything else can set it: TRUE with ERROR_NOT_ALL_ASSIGNED
    // is a token that does not hold the privilege.
    const DWORD error = platform().getLastError();
    if (!adjusted || error == ERROR_NOT_ALL_ASSIGNED)
      answer = SystemAnswer{false, error};
  } else {
    answer = refusal();
  }
  platform().closeHandle(token);
  return answer;
}
