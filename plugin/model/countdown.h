// How long until a task, as the row format's "$c" shows it.
#pragma once

#include <cstdint>
#include <string>

#include "model/local_time.h"
#include "model/task.h"

// For an active task whose minute is to come, the elapsed time from the
// current minute in whole minutes: "in 5 min", "in 2 h 5 min", "in 2 h",
// "in 3 d 4 h", "in 3 d" (the smaller unit dropped when it is 0, minutes
// dropped from a day on); "now" for a task due this minute; "overdue" for an
// active task whose minute passed. Empty for an inactive task and for one
// whose fields name no real minute.
std::string countdownText(const Task& task, const LocalNow& now);

// "5 min", "2 h 5 min", "3 d 4 h": the words of a positive number of minutes.
std::string durationWords(int64_t minutes);
