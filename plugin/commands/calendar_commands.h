// The two commands that carry tasks to and from calendars:
// "task.export FILE" writes every task to an iCalendar file, and
// "task.import FILE" adds a task for each event and to-do of one. FILE may
// stand in double quotes; a relative path is taken from the plug-in's folder.
#pragma once

#include <windows.h>

// Writes the file whole or not at all; a failure shows one error box. A task
// list whose tasks were not all written as they are (a task without a real
// minute, a rule no RRULE says) shows one box that says so. Returns false:
// the list is not changed, so nothing is ordered or saved after it.
bool exportTasksToCalendar(HWND window, const char* file);

// Adds the tasks of every event read (model/icalendar_import.h), orders and
// saves the list, then shows one box that tells how many were added and
// which events were left out and why. Returns false: the list is already
// committed, so nothing follows. A file that cannot be
// read whole, that is damaged anywhere, or whose tasks do not all fit into
// the list, adds nothing: one error box says why.
bool importTasksFromCalendar(HWND window, const char* file);
