// What a task does when it falls due.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "model/task.h"

// Carries out the task's action. Returns the text of the error box that must
// tell that the action did not happen (a program that did not start), or an
// empty text. The caller shows it once the task is retired and its step is
// done: the box runs a message loop in which the list may change.
std::string performTaskAction(const Task& task);
// One error box (caption "Tickwarden", owned by the host window) for each
// failure, in order.
void showActionFailures(const std::vector<std::string>& failures);

bool requestExitWindows(UINT flags);
bool suspendSystem();
bool enableShutdownPrivilege();
