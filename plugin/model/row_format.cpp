#include "model/row_format.h"

#include <cstdio>

#include "model/countdown.h"

namespace {

// A number as "%02d" writes it: at least two characters, zero-padded.
std::string twoDigits(int32_t value) {
  char buffer[16];  // "-2147483648" and the NUL fit
  std::snprintf(buffer, sizeof buffer, "%02d", static_cast<int>(value));
  return buffer;
}

}  // namespace

void replaceFirst(std::string& target, const std::string& pattern, const std::string& replacement) {
  if (pattern.empty())
    return;
  const size_t at = target.find(pattern);
  if (at != std::string::npos)
    target.replace(at, pattern.size(), replacement);
}

std::string formatRow(const std::string& format, const Task& task) {
  // Each step searches the row as the earlier steps left it, so text brought
  // in by one placeholder can be hit by a later one. Formats have always been
  // expanded that way, so a stored format keeps giving the rows it gave.
  std::string row = format;
  replaceFirst(row, "$h", twoDigits(task.hour()));
  replaceFirst(row, "$i", twoDigits(task.minute()));
  replaceFirst(row, "$d", twoDigits(task.day()));
  replaceFirst(row, "$m", twoDigits(task.month()));
  replaceFirst(row, "$y", twoDigits(task.year()));
  replaceFirst(row, "$t", task.text());
  replaceFirst(row, "$p", task.program());
  replaceFirst(row, "$r", task.params());
  replaceFirst(row, "$a", task.active() ? "active" : "passive");
  // Only a format that asks for the rule: a text that happens to hold "$e"
  // shows under any other format as it always did.
  if (format.find("$e") != std::string::npos)
    replaceFirst(row, "$e", task.repeat());
  return row;
}

bool formatShowsCountdown(const std::string& format) {
  return format.find("$c") != std::string::npos;
}

std::string formatRow(const std::string& format, const Task& task, const LocalNow& now) {
  std::string row = formatRow(format, task);
  // As "$e": only a format that asks for it, so that a text holding "$c"
  // shows under any other format as it always did.
  if (formatShowsCountdown(format))
    replaceFirst(row, "$c", countdownText(task, now));
  return row;
}
