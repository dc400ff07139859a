/*
 * Runs one countdown shared by several power tasks. join collects them and picks the leader by
 * powerStrength, tick counts the seconds down, and headline and taskTexts describe the current
 * state.
 */
#include "model/power_warning.h"

int powerWarningSecondsFrom(int value) {
  if (value <= 0)
    return 0;
  return value > kMaxPowerWarningSeconds ? kMaxPowerWarningSeconds : value;
}

int powerStrength(int type) {
  switch (type) {
    case Suspend:
      return 1;
    case Logoff:
      return 2;
    case Restart:
      return 3;
    case Shutdown:
      return 4;
    default:
      return 0;
  }
}

std::string powerActionName(int type) {
  if (!isPowerAction(type))
    return "";
  std::string name = taskTypeRow(type).name;
  // The names are lower-case ASCII words; the locale plays no part.
  if (name[0] >= 'a' && name[0] <= 'z')
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

void PowerWarning::join(const Task& task, int seconds) {
  tasks_.push_back(task);
  // Equal strength keeps the earlier leader. If a restart (3) has 20 seconds left, a shutdown (4)
  // joining with 60 leads and starts again at 60, while a logoff (2) changes neither.
  if (tasks_.size() == 1 || powerStrength(task.type()) > powerStrength(leader().type())) {
    leader_ = tasks_.size() - 1;
    secondsLeft_ = seconds;
  }
}

bool PowerWarning::tick() {
  // The count stops at 0, and every further call returns true again.
  if (secondsLeft_ > 0)
    --secondsLeft_;
  return secondsLeft_ == 0;
}

std::string PowerWarning::headline() const {
  if (!pending())
    return "";
  return powerActionName(leader().type()) + " in " + std::to_string(secondsLeft_) + " s";
}

std::string PowerWarning::taskTexts() const {
  std::string texts;
  for (const Task& task : tasks_) {
    const std::string text = task.text();
    // Skipping before the separator is added keeps " / " from appearing twice in a row.
    if (text.empty())
      continue;
    if (!texts.empty())
      texts += " / ";
    texts += text;
  }
  return texts;
}
