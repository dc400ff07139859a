// The text of one list row, built from the format setting.
#pragma once

#include <string>

#include "model/local_time.h"
#include "model/task.h"

// Replaces the first occurrence of pattern in target with replacement.
void replaceFirst(std::string& target, const std::string& pattern, const std::string& replacement);

// The row text of a task under the given format: "$h", "$i", "$d", "$m", "$y",
// "$t", "$p", "$r", "$a" and then "$e" (the stored rule word, "" without one),
// each at its first occurrence.
std::string formatRow(const std::string& format, const Task& task);
// The same, then "$c" (how long until the task from the current minute, see
// countdownText) at its first occurrence.
std::string formatRow(const std::string& format, const Task& task, const LocalNow& now);
// True when rows under the format change with the clock: it holds "$c".
bool formatShowsCountdown(const std::string& format);
