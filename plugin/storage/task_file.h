// The task file: the task list kept through the host's settings functions.
#pragma once

// Appends the stored tasks to the task list, in file order. A file that
// claims more than kMaxTaskCount tasks is damaged: the tasks it really holds
// are loaded and an error box says so.
void loadTasks();
// Replaces the task file's content with the task list.
void saveTasks();
