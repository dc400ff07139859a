// The ordered list of all tasks, with the identity numbers it hands out.
#pragma once

#include <cstdint>
#include <vector>

#include "model/task.h"

// The most tasks the list may hold, far above real use: a task file that
// claims more is damaged, and no command makes the list longer.
constexpr int32_t kMaxTaskCount = 100000;

class TaskList {
 public:
  // Gives the task the next id, stores a copy at the end and returns its
  // index; a full list refuses it and returns -1.
  int32_t append(Task task);
  bool isFull() const { return count() >= kMaxTaskCount; }
  Task& at(int32_t index) { return tasks_[static_cast<size_t>(index)]; }
  const Task& at(int32_t index) const { return tasks_[static_cast<size_t>(index)]; }
  void erase(int32_t index);
  // Removes all tasks; ids keep counting.
  void clear() { tasks_.clear(); }
  int32_t count() const { return static_cast<int32_t>(tasks_.size()); }
  int32_t nextId() const { return nextId_; }
  // The index of the task with this id, or -1 when the list holds none.
  int32_t indexOfId(int32_t id) const;

  // Active tasks first, earliest first, then inactive ones, latest first;
  // stable. The selected index follows its task.
  void orderTasks(int32_t& selectedIndex);

 private:
  int32_t nextId_ = 0;
  std::vector<Task> tasks_;
};

// True when a is shown before b: an active task before an inactive one;
// among active tasks the earlier minute first, among inactive ones the later,
// in every year the fields may hold.
bool displaysBefore(const Task& a, const Task& b);
