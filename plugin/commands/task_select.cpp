#include "commands/task_select.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "book/task_book.h"
#include "model/single_line.h"
#include "platform.h"
#include "plugin_environment.h"
#include "storage/settings.h"
#include "ui/drawing_resources.h"
#include "windows/task_window.h"
#include "windows/window_places.h"

namespace {

constexpr const char* kBoxCaption = "Tickwarden";

// What the command compares: a run-program task is known by its program.
const char* nameOf(const Task& task) {
  return task.type() == RunProgram ? task.program() : task.text();
}

// N of "#N", held at one past the longest list; none when WHAT is no row
// number ("#", "#-1", "#2 " are texts).
std::optional<int> rowNumber(const std::string& what) {
  if (what.size() < 2 || what[0] != '#')
    return std::nullopt;
  int number = 0;
  for (size_t i = 1; i < what.size(); ++i) {
    if (what[i] < '0' || what[i] > '9')
      return std::nullopt;
    number = std::min(number * 10 + (what[i] - '0'), kMaxTaskCount + 1);
  }
  return number;
}

std::string tasksCounted(int count) {
  if (count == 0)
    return "no tasks";
  return std::to_string(count) + (count == 1 ? " task" : " tasks");
}

struct Search {
  int index = -1;
  // Why no task was found; empty when one was.
  std::string notFound;
};

Search findTask(const std::string& what) {
  const TaskList& tasks = taskBook().tasks();
  if (what.empty())
    return {-1,
            "Name the task to select: its text (a run program task's program), or #N for "
            "the N-th row."};
  if (const std::optional<int> row = rowNumber(what)) {
    if (*row == 0)
      return {-1, "Rows are counted from 1: #0 names no task."};
    if (*row > tasks.count())
      return {-1,
              "The list holds " + tasksCounted(tasks.count()) + ": " + what + " names no task."};
    return {*row - 1, ""};
  }
  for (int i = 0; i < tasks.count(); ++i)
    if (what == nameOf(tasks.at(i)))
      return {i, ""};
  return {-1, "No task has the text \"" + what + "\"."};
}

// The rows that the list area shows whole, at least one.
int rowsShownWhole() {
  const Margins& margin = currentSettings().margin;
  const int height = listWindowSize().cy - margin.top - margin.bottom;
  const int rowHeight = drawingResources().rowHeight;
  return rowHeight > 0 ? std::max(1, height / rowHeight) : 1;
}

// Scrolls as little as shows the row whole.
void scrollToShow(int index) {
  TaskBook& book = taskBook();
  int offset = book.scrollOffset();
  const int shown = rowsShownWhole();
  if (index < offset)
    offset = index;
  else if (index >= offset + shown)
    offset = index - shown + 1;
  book.scrollTo(offset);
}

}  // namespace

void selectTaskByName(const char* command, const char* what) {
  const Search search = findTask(singleLine(what));
  TaskBook& book = taskBook();
  book.select(search.index);
  if (search.index < 0) {
    hideTaskWindow();
    const std::string text = search.notFound + " No task is selected.\n\n" + command;
    platform().messageBox(environment().hostWindow, text.c_str(), kBoxCaption,
                          MB_TOPMOST | MB_ICONERROR);
    return;
  }
  scrollToShow(search.index);
  fillTaskWindow();
}
