/*
 * Carries tasks between the task book and iCalendar files on disk. Both commands first resolve
 * their argument to a path, and a failure shows one box and returns with the book unchanged.
 * Export builds the whole text in memory before it writes; import reads and parses the whole file,
 * checks the room, and only then adds and commits. Task texts change between the system's code
 * page and UTF-8 through converters handed to the model code. Both commands return false even on
 * success, which the command table reports as a refusal, so the dispatcher neither commits nor
 * redraws after them.
 */
#include "commands/calendar_commands.h"

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "book/task_book.h"
#include "clock.h"
#include "model/icalendar_export.h"
#include "model/icalendar_import.h"
#include "model/icalendar_time.h"
#include "model/local_time.h"
#include "model/popup_notice.h"
#include "platform.h"
#include "plugin_environment.h"
#include "storage/whole_file.h"

namespace {

constexpr const char* kBoxCaption = "Tickwarden";

// The box belongs to the host's window, not to the window that the command was delivered to.
void showBox(const std::string& text, UINT icon) {
  platform().messageBox(environment().hostWindow, text.c_str(), kBoxCaption, MB_TOPMOST | icon);
}

// The file named by the argument: blanks around it and one pair of double
// quotes taken off, relative to the plug-in's folder unless it is a whole
// path; "" for none.
std::string calendarPath(const char* argument) {
  // The command table passes null when nothing follows the separator; it becomes an empty path
  // here, which the callers report.
  std::string path = argument ? argument : "";
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!path.empty() && blank(path.back()))
    path.pop_back();
  size_t begin = 0;
  while (begin < path.size() && blank(path[begin]))
    ++begin;
  path.erase(0, begin);
  // The size test keeps a lone quote from counting as both the opening and the closing one. Blanks
  // inside the quotes stay, and a pair with nothing between gives the empty path.
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
    path = path.substr(1, path.size() - 2);
  if (path.empty())
    return path;
  return isAbsolutePath(path) ? path : environment().pluginDirectory + path;
}

// Between the system's code page, in which the tasks' strings are kept, and
// the calendar's UTF-8. Text that cannot be converted stays as it is.
std::string convert(const std::string& text, UINT from, UINT to) {
  // MultiByteToWideChar fails on a length of zero, so empty text never reaches it.
  if (text.empty())
    return text;
  const int size = static_cast<int>(text.size());
  // Each direction takes two calls: one without a buffer to measure, one to fill a buffer of just
  // that size. The lengths are explicit, so no terminating null is counted or written.
  const int wide = MultiByteToWideChar(from, 0, text.data(), size, nullptr, 0);
  if (wide <= 0)
    return text;
  std::vector<wchar_t> buffer(static_cast<size_t>(wide));
  MultiByteToWideChar(from, 0, text.data(), size, buffer.data(), wide);
  const int narrow = WideCharToMultiByte(to, 0, buffer.data(), wide, nullptr, 0, nullptr, nullptr);
  if (narrow <= 0)
    return text;
  std::string converted(static_cast<size_t>(narrow), '\0');
  WideCharToMultiByte(to, 0, buffer.data(), wide, &converted[0], narrow, nullptr, nullptr);
  return converted;
}

std::string toUtf8(const std::string& text) {
  return convert(text, CP_ACP, CP_UTF8);
}

std::string fromUtf8(const std::string& text) {
  return convert(text, CP_UTF8, CP_ACP);
}

// A count of 1 gives "1 task"; 0 and 2 give "0 tasks" and "2 tasks".
std::string counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The current minute in UTC, for the DTSTAMP; the local minute when the
// runtime cannot tell.
CivilMinute utcNow() {
  const LocalNow now = localNow();
  const std::optional<int64_t> seconds = localSeconds(now);
  return seconds ? utcMinuteAt(*seconds) : now.minute;
}

constexpr char kNoFile[] = "names no file";

}  // namespace

bool exportTasksToCalendar(HWND, const char* file) {
  const std::string path = calendarPath(file);
  if (path.empty()) {
    showBox(std::string("The command task.export ") + kNoFile + "; no task was exported.",
            MB_ICONERROR);
    return false;
  }
  const CalendarExport calendar = exportCalendar(taskBook().tasks(), utcNow(), toUtf8);
  std::string problem;
  if (!writeWholeFile(path, calendar.text, problem)) {
    showBox("The calendar " + path + " " + problem + "; no task was exported.", MB_ICONERROR);
    return false;
  }
  // An export that left nothing out and kept every rule ends without a box.
  if (calendar.withoutMinute == 0 && calendar.withoutRrule == 0)
    return false;
  std::string text =
      counted(calendar.written, "task", "tasks") + " exported to the calendar " + path + ".";
  // One of the two counts may still be zero here, so each line is added on its own.
  if (calendar.withoutMinute)
    text += "\n" +
            counted(calendar.withoutMinute, "task was left out: its date or time names",
                    "tasks were left out: their dates or times name") +
            " no real minute.";
  if (calendar.withoutRrule)
    text += "\n" +
            counted(calendar.withoutRrule,
                    "task has a repeat rule that calendars cannot read: they show its",
                    "tasks have a repeat rule that calendars cannot read: they show their") +
            " first time only.";
  showBox(text, MB_ICONINFORMATION);
  return false;
}

bool importTasksFromCalendar(HWND, const char* file) {
  const std::string path = calendarPath(file);
  if (path.empty()) {
    showBox(std::string("The command task.import ") + kNoFile + "; no task was added.",
            MB_ICONERROR);
    return false;
  }
  std::string text;
  std::string problem;
  if (!readWholeFile(path, text, problem)) {
    showBox("The calendar " + path + " " + problem + "; no task was added.", MB_ICONERROR);
    return false;
  }
  const ImportClock clock{localNow(), localMinuteAt};
  CalendarImport import = importCalendar(text, clock, fromUtf8);
  // Tested before the tasks are used, so that events read ahead of the damage are not added
  // either.
  if (!import.damage.empty()) {
    showBox("The calendar " + path + " cannot be read: " + import.damage + ". No task was added.",
            MB_ICONERROR);
    return false;
  }
  TaskBook& book = taskBook();
  // The room is checked for the whole batch because add() refuses a full list task by task, and
  // its -1 is not looked at below. With room for 3 and 5 to add, none is added. A calendar without
  // tasks passes, and is committed and reported like any other.
  const int room = kMaxTaskCount - book.tasks().count();
  const int adding = static_cast<int>(import.tasks.size());
  if (adding > room) {
    showBox("The calendar " + path + " holds " + counted(adding, "task", "tasks") +
                " to add, and the task list has room for " + std::to_string(room) +
                " more (it holds at most " + std::to_string(kMaxTaskCount) +
                "). No task was added.",
            MB_ICONERROR);
    return false;
  }
  for (Task& task : import.tasks)
    book.add(std::move(task));
  // Saved before the box, whose message loop may run a minute check.
  book.commit();
  // The vector keeps its size after the loop, but its tasks have been moved from: their number
  // still holds, their contents may not.
  showBox(importReport(import, path), MB_ICONINFORMATION);
  return false;
}
