// NOT YET WRITTEN: placeholder definitions so that the tree links.
#include "storage/task_file.h"

void loadTasks() {}
void saveTasks() {}
