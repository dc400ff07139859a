// The history: one line of Tickwarden.log, in the plug-in's folder, for each
// task that fired or was handled, and what came of it.
#pragma once

#include <cstddef>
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

// The file keeps the last kHistoryLinesKept lines. It is let grow past them
// by kHistoryTrimMargin before the write that would pass that rewrites it
// with the last kHistoryLinesKept, so that a line costs one append and a
// whole rewrite comes once every kHistoryTrimMargin lines.
constexpr size_t kHistoryLinesKept = 1000;
constexpr size_t kHistoryTrimMargin = 100;

// Tickwarden.log in the plug-in's folder; empty while that folder is not
// known, and then nothing is recorded.
std::string historyFilePath();

// Lines recorded while a batch is open wait and are written together when
// the outermost batch ends: a minute check that moves thousands of tasks on
// opens the file once. A line recorded outside any batch is written at once,
// and a failure to write it shows its box at once.
class HistoryBatch {
 public:
  HistoryBatch();
  // Writes what end() did not (the batch was left by a throw), telling nothing.
  ~HistoryBatch();
  HistoryBatch(const HistoryBatch&) = delete;
  HistoryBatch& operator=(const HistoryBatch&) = delete;

  // Closes the batch; the outermost one writes the lines. Returns the text of
  // the box that tells of a failure to write, the first of this start, for
  // the caller to show once a box may run its message loop; else "".
  std::string end();

 private:
  bool ended_ = false;
};
