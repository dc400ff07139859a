// NOT YET WRITTEN: placeholder definitions so that the tree links.
#include "windows/task_window.h"

bool createTaskWindow() {
  return false;
}
void destroyTaskWindow() {}
void fillTaskWindow() {}
void commitTaskWindow() {}
