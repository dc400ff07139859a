// The text of the history file: one line for each outcome of a task, and the
// tail of lines that the file keeps.
#pragma once

#include <cstddef>
#include <string>

#include "model/civil_time.h"
#include "model/task.h"

// The longest subject a line carries; a longer one is cut with "...". A
// task's text is never cut where it is kept, but the history is read by eye.
constexpr size_t kHistorySubjectLimit = 1000;

// What a line names of the task: for a run-program task its program (in
// double quotes when it holds a blank) and, after one blank, its parameters;
// for the other types its text.
std::string historySubject(const Task& task);

// One line, without its line end: four fields with one tab between them,
// the minute, the type's word, the outcome and the subject. A tab, CR or LF
// inside a field becomes a blank, so that a line always has four fields and
// a text can never start another line.
std::string historyLine(const CivilMinute& at, const std::string& type, const std::string& outcome,
                        const std::string& subject);

// The number of lines of a text: its line feeds, and one more for a last line
// that has none.
size_t countLines(const std::string& text);
// The text from the start of its last `keep` lines on (the whole text when
// it has no more).
std::string lastLines(const std::string& text, size_t keep);
