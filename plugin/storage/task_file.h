// The task file: the task list kept through the host's settings functions.
#pragma once

// Appends the stored tasks to the task list, in file order.
void loadTasks();
// Replaces the task file's content with the task list.
void saveTasks();
