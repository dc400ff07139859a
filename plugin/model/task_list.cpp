#include "model/task_list.h"

#include <algorithm>

int32_t TaskList::append(Task task) {
  if (isFull())
    return -1;
  task.setId(nextId_++);
  tasks_.push_back(std::move(task));
  return count() - 1;
}

void TaskList::erase(int32_t index) {
  tasks_.erase(tasks_.begin() + index);
}

bool displaysBefore(const Task& a, const Task& b) {
  if (a.active() != b.active())
    return a.active();
  return a.active() ? a.orderKey() < b.orderKey() : a.orderKey() > b.orderKey();
}

void TaskList::orderTasks(int32_t& selectedIndex) {
  // Stable: tasks that neither shows before the other keep the order they
  // had, as they always have, so that equal tasks never trade places in the
  // list or in the task file. An index outside the list names no task; it is
  // left as it is.
  const bool hasSelection = selectedIndex >= 0 && selectedIndex < count();
  const int32_t selectedId = hasSelection ? at(selectedIndex).id() : 0;
  std::stable_sort(tasks_.begin(), tasks_.end(), displaysBefore);
  if (!hasSelection)
    return;
  for (int32_t i = 0; i < count(); ++i) {
    if (tasks_[static_cast<size_t>(i)].id() == selectedId) {
      selectedIndex = i;
      return;
    }
  }
}

int32_t TaskList::indexOfId(int32_t id) const {
  for (int32_t i = 0; i < count(); ++i) {
    if (at(i).id() == id)
      return i;
  }
  return -1;
}
