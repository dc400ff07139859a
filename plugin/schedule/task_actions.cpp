// NOT YET WRITTEN: placeholder definitions so that the tree links.
#include "schedule/task_actions.h"

void performTaskAction(const Task&) {}
bool requestExitWindows(UINT) {
  return false;
}
bool suspendSystem() {
  return false;
}
bool enableShutdownPrivilege() {
  return false;
}
