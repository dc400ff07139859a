// The task list as an iCalendar file: one VEVENT per task, its DTSTART the
// task's minute as a floating (local) time, its SUMMARY the text (for a run
// task the program and its parameters), an RRULE for its repeat rule where
// kRuleFrequencies has the rule's kind, and the rest of the task in X-
// properties, so that reading the file back gives the same task.
#pragma once

#include <functional>
#include <string>

#include "model/civil_time.h"
#include "model/task_list.h"

// The X- properties of a task that only Tickwarden reads.
constexpr char kTypeProperty[] = "X-TICKWARDEN-TYPE";
constexpr char kActiveProperty[] = "X-TICKWARDEN-ACTIVE";
constexpr char kRepeatProperty[] = "X-TICKWARDEN-REPEAT";
constexpr char kTextProperty[] = "X-TICKWARDEN-TEXT";
constexpr char kProgramProperty[] = "X-TICKWARDEN-PROGRAM";
constexpr char kParamsProperty[] = "X-TICKWARDEN-PARAMS";

struct CalendarExport {
  // The whole file, CRLF line ends, lines folded at 75 octets.
  std::string text;
  int written = 0;
  // Tasks whose fields name no real minute (31 June, hour 24): no DTSTART
  // can say them, so they are not written.
  int withoutMinute = 0;
  // Tasks written whose rule no RRULE says (a rule this version does not
  // know): calendars see their first time only; Tickwarden reads the rule
  // back from X-TICKWARDEN-REPEAT.
  int withoutRrule = 0;
};

// `utcNow` is the DTSTAMP of every event and part of every UID; `toUtf8`
// converts the tasks' strings into UTF-8.
CalendarExport exportCalendar(const TaskList& tasks, const CivilMinute& utcNow,
                              const std::function<std::string(const std::string&)>& toUtf8);

// What a run task's SUMMARY shows: the program (in double quotes when it
// holds a blank), a blank and the parameters, as "task.add" reads them.
std::string runTaskSummary(const Task& task);
