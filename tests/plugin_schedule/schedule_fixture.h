// Plug-in state for the scheduler tests: an empty task list, no selection,
// no windows, and a task file in a fresh temporary folder.
#pragma once

#include <windows.h>

#include <string>

#include "model/task.h"

// Resets the plug-in state and points the task file into a new temporary
// folder; returns the task file's path.
std::string resetScheduleState(bool autoDelete);

// An active task due at the given minute; the text names it.
Task taskDueAt(const SYSTEMTIME& when, const char* name, int type = RunProgram);

// The whole content of a file, or "(missing)".
std::string fileContent(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
