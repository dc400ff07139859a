// The countdown before a logoff, restart, shutdown or suspend: the tasks that
// joined it, the one whose action runs at its end, and the seconds left.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/task.h"

// The longest countdown: ten minutes.
constexpr int kMaxPowerWarningSeconds = 600;

// The powerWarningSeconds setting as it is used: 1 to 600 seconds (a value
// above 600 is 600), or 0, no countdown, for 0 and a negative value.
int powerWarningSecondsFrom(int value);

// How strong the type's action is when two join one countdown: shutdown over
// restart over logoff over suspend. 0 for a type that is no power action.
int powerStrength(int type);
inline bool isPowerAction(int type) {
  return powerStrength(type) > 0;
}

class PowerWarning {
 public:
  bool pending() const { return !tasks_.empty(); }
  // The first task starts the countdown at the given seconds. A task whose
  // action is stronger than the pending one takes the lead and starts the
  // countdown again at the given seconds, so that the full warning names the
  // action that runs; any other task joins and the countdown keeps its end.
  void join(const Task& task, int seconds);
  // One second passed. True when it was the last one: the action runs now.
  bool tick();
  int secondsLeft() const { return secondsLeft_; }
  // The tasks in the order they joined; the leader's action is the one run.
  const std::vector<Task>& tasks() const { return tasks_; }
  const Task& leader() const { return tasks_.at(leader_); }
  size_t leaderIndex() const { return leader_; }
  // "Shutdown in 58 s".
  std::string headline() const;
  // The tasks' texts in the order they joined, " / " between them; empty
  // texts are left out.
  std::string taskTexts() const;

 private:
  std::vector<Task> tasks_;
  size_t leader_ = 0;
  int secondsLeft_ = 0;
};

// "Shutdown", "Logoff": the type's name as a headline begins with it; empty
// for a type that is no power action.
std::string powerActionName(int type);
