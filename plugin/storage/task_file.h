// The task file: a task list kept through the host's settings functions.
#pragma once

#include <string>

#include "model/task_list.h"

// Appends the stored tasks to the list, in file order. Numbers and booleans
// are converted from the stored text, the same on every host. A file whose
// count is not a whole number, below zero or above kMaxTaskCount, or is
// missing, below or above the tasks that the file holds (a task is there when
// one of its keys is), or that holds a number or boolean field that is not
// one, is damaged: the tasks it really holds are loaded, each such field with
// its default, and one error box says what was found, so that the next save
// keeps them as loaded.
void readTaskFile(const std::string& path, TaskList& tasks);
// Replaces the file's content with the list. Nothing here allocates or throws
// once the first value is written, so a host that writes values as they come
// never keeps half a file.
void writeTaskFile(const std::string& path, const TaskList& tasks);
