/*
 * Turns a task list into calendar text in one pass: exportCalendar() writes a header, an event for
 * each task with a valid minute and a footer, appending folded lines to the result it returns.
 * Values go out raw through appendProperty() or escaped through appendText(), and that choice
 * decides whether a comma or semicolon keeps its meaning. Counters tell the caller what was
 * skipped or got no RRULE.
 */
#include "model/icalendar_export.h"

#include <optional>

#include "model/icalendar_lines.h"
#include "model/icalendar_rules.h"
#include "model/icalendar_time.h"
#include "model/rule_grammar.h"

namespace {

void appendProperty(std::string& out, const char* name, const std::string& value) {
  appendFolded(out, std::string(name) + ":" + value);
}

void appendText(std::string& out, const char* name, const std::string& text) {
  appendProperty(out, name, escapeText(text));
}

}  // namespace

std::string runTaskSummary(const Task& task) {
  std::string program = task.program();
  if (program.find_first_of(" \t") != std::string::npos)
    program = "\"" + program + "\"";
  const std::string params = task.params();
  return params.empty() ? program : program + " " + params;
}

CalendarExport exportCalendar(const TaskList& tasks, const CivilMinute& utcNow,
                              const std::function<std::string(const std::string&)>& toUtf8) {
  CalendarExport result;
  std::string& out = result.text;
  const std::string stamp = utcTimeText(utcNow);
  appendProperty(out, "BEGIN", "VCALENDAR");
  appendProperty(out, "VERSION", "2.0");
  appendProperty(out, "PRODID", "-//Tickwarden//Tickwarden tasks//EN");
  for (int i = 0; i < tasks.count(); ++i) {
    const Task& task = tasks.at(i);
    // Checked before BEGIN goes out, so a skipped task leaves no half-written event.
    if (!isValidMinute(task.when())) {
      ++result.withoutMinute;
      continue;
    }
    const bool run = task.type() == RunProgram;
    appendProperty(out, "BEGIN", "VEVENT");
    // `written` rises after END, so the UIDs of one export are numbered 1, 2, 3 without gaps and
    // differ.
    appendProperty(out, "UID", stamp + "-" + std::to_string(result.written + 1) + "@tickwarden");
    appendProperty(out, "DTSTAMP", stamp);
    appendProperty(out, "DTSTART", floatingTimeText(task.when()));
    appendText(out, "SUMMARY", toUtf8(run ? runTaskSummary(task) : std::string(task.text())));
    const std::string repeat = task.repeat();
    if (!repeat.empty()) {
      // Written raw: the semicolons and commas of an RRULE separate its parts and must not be
      // escaped.
      if (const std::optional<std::string> rrule = rruleOf(taskRule(task), task.when()))
        appendProperty(out, "RRULE", *rrule);
      else
        ++result.withoutRrule;
    }
    const char* word = isKnownTaskType(task.type()) ? taskTypeRow(task.type()).word : "";
    appendProperty(out, kTypeProperty, word);
    appendProperty(out, kActiveProperty, task.active() ? "TRUE" : "FALSE");
    if (!repeat.empty())
      appendText(out, kRepeatProperty, toUtf8(repeat));
    // SUMMARY shows a run task's program, so its text needs this property; for other types SUMMARY
    // already is the text.
    if (run && *task.text())
      appendText(out, kTextProperty, toUtf8(task.text()));
    if (*task.program())
      appendText(out, kProgramProperty, toUtf8(task.program()));
    if (*task.params())
      appendText(out, kParamsProperty, toUtf8(task.params()));
    appendProperty(out, "END", "VEVENT");
    ++result.written;
  }
  appendProperty(out, "END", "VCALENDAR");
  return result;
}
