// Tasks whose minute passed without a check (the plug-in was not running, the
// machine slept, the clock was set forward, or the time set had passed), what
// the missedTasks setting does with them, and the popup lines that report them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/civil_time.h"
#include "model/popup_lines.h"
#include "model/task.h"
#include "model/task_list.h"

// skip: overdue tasks stay as they are (and never fire).
// notify: each is reported in the popup and retired; none runs.
// fire: popup tasks show, run-program tasks run, and the system actions are
//       reported and retired without running, so that no machine goes down
//       long after the moment chosen.
enum class MissedTasksMode { Skip, Notify, Fire };

// "skip", "notify" or "fire" in any letter case; anything else, and a missing
// value (null), is skip.
MissedTasksMode parseMissedTasksMode(const char* value);

// An active task whose minute is the checked one: it fires in that check.
bool isDue(const Task& task, const CivilMinute& checked);
// An active task of a known type whose fields name a real minute that lies
// before the checked one. Fields that can never be a local time (hour 24,
// day 31 of a 30-day month) are never overdue.
bool isOverdue(const Task& task, const CivilMinute& checked);
// The indices of the overdue tasks, oldest minute first; tasks of one minute
// in list order.
std::vector<int32_t> findOverdueTasks(const TaskList& tasks, const CivilMinute& checked);
// Puts indices of the list in that order.
void sortOldestFirst(const TaskList& tasks, std::vector<int32_t>& indices);

// True when the mode carries out the overdue task's action late: only a
// run-program task under fire.
bool runsLate(const Task& task, MissedTasksMode mode);
// The popup line that reports an overdue task under a mode (fire or notify),
// for example "Missed at 09:00 on 20.07.2031: Water the plants", or
// "Missed at 23:00 on 20.07.2031: shutdown (not run late)". Nothing for a
// task that runs late without a word (a run-program task under fire).
std::optional<PopupLine> missedReport(const Task& task, MissedTasksMode mode);
