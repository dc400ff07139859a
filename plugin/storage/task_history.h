// The history: one line of Tickwarden.log, in the plug-in's folder, for each
// task that fired or was handled, and what came of it.
#pragma once

#include <string>

#include "model/task.h"

enum class TaskOutcome {
  Shown,           // a popup line was shown
  Started,         // a program started
  DidNotStart,     // a program did not start; the detail says why
  CarriedOut,      // a logoff, restart, shutdown or suspend was asked of the system and granted
  Refused,         // the system refused it; the detail says why
  Cancelled,       // a power action's countdown was cancelled
  ReportedMissed,  // shown in the popup as missed
  MovedOn,         // a repeating task went on to its next occurrence; the detail is where
  Snoozed,         // a snooze made a task; the detail is its minute, "HH:MM"
};

// Appends the task's line. A file that cannot be written never stops a task
// or loses one; it is told of once per start.
void recordTaskOutcome(const Task& task, TaskOutcome outcome, const std::string& detail = "");
