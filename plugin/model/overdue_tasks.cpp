/*
 * Compares tasks with one checked minute and turns the overdue ones into popup lines.
 * findOverdueTasks filters the list with isOverdue and passes the indices to sortOldestFirst. For
 * a task of a known type under Fire, runsLate and missedReport exclude each other: either its
 * program is to run, or a line reports it. Nothing here changes a task.
 */
#include "model/overdue_tasks.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "model/word_match.h"

namespace {

// "Missed at 09:00 on 20.07.2031"
std::string missedAt(const CivilMinute& when) {
  // A usual text such as "Missed at 09:00 on 20.07.2031" takes 29 characters and the closing null;
  // snprintf cuts off anything that would pass the buffer.
  char text[48];
  std::snprintf(text, sizeof text, "Missed at %02d:%02d on %02d.%02d.%04d", when.hour, when.minute,
                when.day, when.month, when.year);
  return text;
}

// The program as the add command reads it: in double quotes when it holds a blank.
std::string quotedProgram(const std::string& program) {
  if (program.find_first_of(" \t") == std::string::npos)
    return program;
  return "\"" + program + "\"";
}

// What did not happen: "shutdown", or "run program C:\b.exe -q".
std::string actionWords(const Task& task) {
  std::string words = taskTypeRow(task.type()).name;
  if (task.type() == RunProgram) {
    // An empty program or empty parameters add nothing, so no stray blank is left in the words.
    if (*task.program())
      words += " " + quotedProgram(task.program());
    if (*task.params())
      words += std::string(" ") + task.params();
  }
  return words;
}

}  // namespace

MissedTasksMode parseMissedTasksMode(const char* value) {
  if (value == nullptr)
    return MissedTasksMode::Skip;
  if (equalsIgnoringCase(value, "notify"))
    return MissedTasksMode::Notify;
  if (equalsIgnoringCase(value, "fire"))
    return MissedTasksMode::Fire;
  return MissedTasksMode::Skip;
}

bool isDue(const Task& task, const CivilMinute& checked) {
  // With 09:00 checked, a task at 09:00 is due here, while one at 08:59 is left to isOverdue.
  return task.active() && task.when() == checked;
}

bool isOverdue(const Task& task, const CivilMinute& checked) {
  if (!task.active() || !isKnownTaskType(task.type()))
    return false;
  // The comparison first: most tasks lie ahead, and it is the cheaper test.
  const CivilMinute due = task.when();
  return due < checked && isValidMinute(due);
}

std::vector<int32_t> findOverdueTasks(const TaskList& tasks, const CivilMinute& checked) {
  std::vector<int32_t> overdue;
  for (int32_t i = 0; i < tasks.count(); ++i) {
    if (isOverdue(tasks.at(i), checked))
      overdue.push_back(i);
  }
  sortOldestFirst(tasks, overdue);
  return overdue;
}

void sortOldestFirst(const TaskList& tasks, std::vector<int32_t>& indices) {
  // The sort must be stable: findOverdueTasks collects indices in rising order, and only stability
  // keeps that order among tasks of one minute. Each index must be valid for the list.
  std::stable_sort(indices.begin(), indices.end(), [&tasks](int32_t a, int32_t b) {
    return tasks.at(a).when() < tasks.at(b).when();
  });
}

bool runsLate(const Task& task, MissedTasksMode mode) {
  return mode == MissedTasksMode::Fire && task.type() == RunProgram;
}

std::optional<PopupLine> missedReport(const Task& task, MissedTasksMode mode) {
  if (mode == MissedTasksMode::Skip || runsLate(task, mode) || !isKnownTaskType(task.type()))
    return std::nullopt;
  std::string reminder;
  if (task.type() == PopupWindow) {
    reminder = task.text();
  } else {
    // The suffix is part of the reminder, not only of the shown line, so a later reminder still
    // says that the action did not run.
    reminder = actionWords(task) + " (not run late)";
    if (*task.text())
      reminder += std::string(" - ") + task.text();
  }
  std::string shown = missedAt(task.when());
  // A popup task without text is still reported, by its "Missed at" part alone and with an empty
  // reminder.
  if (!reminder.empty())
    shown += ": " + reminder;
  return PopupLine{shown, reminder, task.when()};
}
