// The task file: a task list kept through the host's settings functions.
#pragma once

#include <string>

#include "model/task_list.h"

// Appends the stored tasks to the list, in file order. A file whose count is
// not a whole number, below zero or above kMaxTaskCount, or is missing or
// below the tasks that the file holds, is damaged: the tasks it really holds
// are loaded and an error box says so, so that the next save keeps them.
void readTaskFile(const std::string& path, TaskList& tasks);
// Replaces the file's content with the list. Nothing here allocates or throws
// once the first value is written, so a host that writes values as they come
// never keeps half a file.
void writeTaskFile(const std::string& path, const TaskList& tasks);
