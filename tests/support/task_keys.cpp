/*
 * Builds the key text from a task's index and field.
 */
#include "support/task_keys.h"

std::string taskKey(int index, const std::string& field) {
  return "Tickwarden.task[" + std::to_string(index) + "]." + field + ":";
}
