#include "model/history_line.h"

#include <cstdio>

#include "model/display_text.h"

namespace {

constexpr char kFieldSeparator = '\t';

// The field with each tab, CR and LF made a blank.
std::string oneField(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\r' || c == '\n')
      c = ' ';
  return text;
}

}  // namespace

std::string historySubject(const Task& task) {
  if (task.type() != RunProgram)
    return displayText(task.text(), kHistorySubjectLimit);
  const std::string program = task.program();
  std::string subject = program.find(' ') == std::string::npos ? program : "\"" + program + "\"";
  if (task.params()[0] != '\0')
    subject += std::string(" ") + task.params();
  return displayText(subject, kHistorySubjectLimit);
}

std::string historyLine(const CivilMinute& at, const std::string& type, const std::string& outcome,
                        const std::string& subject) {
  return isoMinuteText(at) + kFieldSeparator + oneField(type) + kFieldSeparator +
         oneField(outcome) + kFieldSeparator + oneField(subject);
}

size_t countLines(const std::string& text) {
  size_t lines = 0;
  for (char c : text)
    if (c == '\n')
      ++lines;
  if (!text.empty() && text.back() != '\n')
    ++lines;
  return lines;
}

std::string lastLines(const std::string& text, size_t keep) {
  if (keep == 0)
    return "";
  // Back from the end: past the line end of the last line, then past `keep`
  // more line feeds, the last of which ends the line before the tail.
  size_t end = text.size();
  if (end > 0 && text[end - 1] == '\n')
    --end;
  size_t seen = 0;
  for (size_t i = end; i > 0; --i) {
    if (text[i - 1] == '\n' && ++seen == keep)
      return text.substr(i);
  }
  return text;
}
