// The tasks that an iCalendar file's events and to-dos make: a popup with
// the SUMMARY at the DTSTART (for a to-do without one, its DUE) in local
// time, with the RRULE where Tickwarden has the rule; the X- properties of
// an export give back the task's type, active flag, rule and strings. What
// cannot become a task is counted by reason, for the one box of the import.
//
//   Floating times are local times; UTC times are converted to local time; a
//   time of a zone (TZID) through the offsets of the file's VTIMEZONE of that
//   zone, or as local time when the file gives none (counted).
//   An all-day event (VALUE=DATE) is at 09:00 of its day (counted).
//   An active task must lie after the current minute: one without a rule is
//   left out otherwise, one with a rule moves to its first occurrence after
//   it (and is left out when none is left); the occurrences it passes are
//   used up of the rule's count (COUNT, "N times"). An inactive task of an
//   export is taken as it was.
//   A task of an export that runs a program or logs off, restarts, suspends
//   or shuts down the computer is added inactive, whatever the file says: a
//   file from anywhere must not make the computer do that on its own.
//   An RRULE that Tickwarden has no rule for makes a task that fires once
//   (counted).
//   Left out too: cancelled events and completed to-dos, and an event that
//   changes one occurrence of a repeating event (RECURRENCE-ID).
//   A damaged file makes no task at all.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/civil_time.h"
#include "model/local_time.h"
#include "model/task.h"

// The hour of an all-day event's task.
constexpr int kAllDayHour = 9;

// Why an event made no task.
enum class LeftOut : int {
  Past,
  PastOnceOnly,
  NoTime,
  Finished,
  ChangedOccurrence,
};
constexpr int kLeftOutReasons = 5;

struct CalendarImport {
  // "" for a file read whole; else what is wrong with it (and no tasks).
  std::string damage;
  std::vector<Task> tasks;
  int leftOut[kLeftOutReasons] = {};
  // Among the tasks: those with an RRULE that Tickwarden has no rule for,
  // made to fire once; times of a zone that the file gives no offsets for,
  // taken as local time; all-day events.
  int firedOnce = 0;
  int zoneAsLocal = 0;
  int allDay = 0;

  int leftOutCount() const;
};

struct ImportClock {
  LocalNow now;
  // The local minute of seconds since 1970-01-01 00:00 UTC (localMinuteAt()
  // in the plug-in); nothing when it cannot be told.
  std::function<std::optional<CivilMinute>(int64_t seconds)> localMinuteOfUtc;
};

// `fromUtf8` converts the file's texts into the tasks' strings.
CalendarImport importCalendar(const std::string& fileText, const ImportClock& clock,
                              const std::function<std::string(const std::string&)>& fromUtf8);

// The text of the import's box: how many tasks were added, how many events
// were left out and why, and what was made of the others.
std::string importReport(const CalendarImport& import, const std::string& file);
