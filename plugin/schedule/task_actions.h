// What a task does when it falls due.
#pragma once

#include <windows.h>

#include "model/task.h"

void performTaskAction(const Task& task);
bool requestExitWindows(UINT flags);
bool suspendSystem();
bool enableShutdownPrivilege();
