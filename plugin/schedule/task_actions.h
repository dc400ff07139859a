// What a task does when it falls due.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "model/task.h"

// Carries out the task's action, which fell due at the given minute (a popup
// line shows it), and records its outcome in the history (shown, started,
// did not start, carried out, refused). Returns the text of the error box
// that must tell that the action did not happen (a program that did not
// start, or a logoff, restart, shutdown or suspend that the system refused),
// or an empty text. The caller shows it once the task is retired and its
// step is done: the box runs a message loop in which the list may change.
std::string performTaskAction(const Task& task, const CivilMinute& due);
// The same for an action that runs now, outside a minute check (a power
// action at its countdown's end): it falls due at the current minute.
std::string performTaskAction(const Task& task);
// One error box (caption "Tickwarden", owned by the host window) for each
// failure, in order.
void showActionFailures(const std::vector<std::string>& failures);

// What the system answered to a request that it may refuse.
struct SystemAnswer {
  bool granted = true;
  // GetLastError right after the call that refused (0 when granted).
  DWORD error = 0;
  explicit operator bool() const { return granted; }
};

// Asks to end the session; a refusal is asked once more with the shutdown
// privilege enabled. When the privilege cannot be enabled, the answer is the
// first refusal.
SystemAnswer requestExitWindows(UINT flags);
// Enables the shutdown privilege, then asks to suspend.
SystemAnswer suspendSystem();
// Enables the shutdown privilege in the process's token. AdjustTokenPrivileges
// succeeds also when it assigned nothing; ERROR_NOT_ALL_ASSIGNED tells that.
SystemAnswer enableShutdownPrivilege();
