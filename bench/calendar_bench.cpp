// What reading and writing calendars costs: the reader and the import's plan
// on a file of 10 MB (long folded lines full of escapes, with CRLF and with
// LF line ends) and on one of 10,000 events, the export of 10,000 tasks, and
// both commands through the list window with their file and the task file
// on disk. Each must stay within 2 s.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "bench_timing.h"
#include "book/task_book.h"
#include "host/wiring.h"
#include "host_api.h"
#include "model/icalendar_export.h"
#include "model/icalendar_import.h"
#include "model/local_time.h"
#include "plugin_environment.h"
#include "settings/settings_store.h"
#include "support/fake_platform.h"
#include "windows/list_window.h"

namespace {

constexpr int kRuns = 5;
constexpr int kEvents = 10000;
const LocalNow kNow{{2031, 7, 20, 11, 22}, -1};

std::string same(const std::string& text) {
  return text;
}

// Events whose DESCRIPTION is folded over many lines and full of escapes,
// until the file holds 10 MB.
std::string tenMegabytes(const char* lineEnd) {
  std::string description;
  while (description.size() < 4000)
    description += "Bring the shin guards\\, the bottle\\; and the pass\\n\\\\ ";
  std::string text = std::string("BEGIN:VCALENDAR") + lineEnd + "VERSION:2.0" + lineEnd;
  for (int i = 0; text.size() < 10u * 1024 * 1024; ++i) {
    text += std::string("BEGIN:VEVENT") + lineEnd + "UID:" + std::to_string(i) + lineEnd +
            "DTSTART:2031080" + std::to_string(1 + i % 9) + "T090000Z" + lineEnd +
            "SUMMARY:Training " + std::to_string(i) + lineEnd + "DESCRIPTION:";
    for (size_t pos = 0; pos < description.size(); pos += 74)
      text += description.substr(pos, 74) + lineEnd + " ";
    text += lineEnd;
    text += std::string("END:VEVENT") + lineEnd;
  }
  return text + "END:VCALENDAR" + lineEnd;
}

TaskList tenThousandTasks() {
  TaskList tasks;
  for (int i = 0; i < kEvents; ++i) {
    Task task(true, i % 3 == 0 ? RunProgram : PopupWindow,
              CivilMinute{2032, 1 + i % 12, 1 + i % 28, i % 24, i % 60},
              "Water the plants, all of them", i % 3 == 0 ? "C:\\Program Files\\Backup\\b.exe" : "",
              i % 3 == 0 ? "-q now" : "");
    task.setRepeat(i % 2 ? "every 2 weeks until 2033-12-31" : "");
    tasks.append(task);
  }
  return tasks;
}

// The rules that take the most steps: a count of 999 with an end date
// (export looks for the count's last occurrence), half of them every
// minute.
TaskList tenThousandCountedTasks() {
  TaskList tasks;
  for (int i = 0; i < kEvents; ++i) {
    Task task(true, PopupWindow, CivilMinute{2031, 8, 1, 9, i % 60}, "Count", "", "");
    task.setRepeat(i % 2 ? "daily 999 times until 2033-12-31"
                         : "every minute 999 times until 2033-12-31");
    tasks.append(task);
  }
  return tasks;
}

// Events of other calendars whose COUNT=999 began long ago (daily since
// 2029, every 2 minutes since midnight): an import counts the occurrences
// that have passed.
std::string tenThousandCountedEvents() {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
  for (int i = 0; i < kEvents; ++i)
    text += "BEGIN:VEVENT\r\nUID:" + std::to_string(i) + "\r\nDTSTART:" +
            (i % 2 ? "20290101T090000\r\nRRULE:FREQ=DAILY;COUNT=999"
                   : "20310720T000000\r\nRRULE:FREQ=MINUTELY;INTERVAL=2;COUNT=999") +
            "\r\nSUMMARY:Count\r\nEND:VEVENT\r\n";
  return text + "END:VCALENDAR\r\n";
}

ImportClock importClock() {
  return {kNow, [](int64_t seconds) { return localMinuteAt(seconds); }};
}

void printRun(const char* what, const std::function<void()>& prepare,
              const std::function<void()>& run) {
  const double ms = medianMilliseconds(kRuns, prepare, run);
  std::printf("  %-58s %8.1f ms%s\n", what, ms, ms > 2000 ? "  (over 2 s)" : "");
}

void broadcast(const std::string& command) {
  listWindowProc(nullptr, kHostMsgBroadcast, 0, reinterpret_cast<LPARAM>(command.c_str()));
  endOfMessageSettings();
}

}  // namespace

int main() {
  FakePlatformScope fake;
  fakeWorld().wallOffset = wallMilliseconds(2031, 7, 20, 11, 22);
  connectModules();
  std::printf("calendars (median of %d)\n", kRuns);

  for (const char* lineEnd : {"\r\n", "\n"}) {
    const std::string text = tenMegabytes(lineEnd);
    size_t tasks = 0;
    const std::string what = std::string("read and plan 10 MB, ") + (lineEnd[1] ? "CRLF" : "LF") +
                             " (" + std::to_string(text.size() / 1024) + " KB)";
    printRun(
        what.c_str(), [] {},
        [&] { tasks = importCalendar(text, importClock(), same).tasks.size(); });
    std::printf("    %zu tasks\n", tasks);
  }

  const TaskList tasks = tenThousandTasks();
  std::string exported;
  printRun(
      "export 10,000 tasks (model)", [] {},
      [&] {
        exported = exportCalendar(tasks, {2031, 7, 20, 9, 22}, same).text;
      });
  std::printf("    %zu KB\n", exported.size() / 1024);
  printRun(
      "read and plan 10,000 events (model)", [] {},
      [&] { importCalendar(exported, importClock(), same); });

  const TaskList counted = tenThousandCountedTasks();
  printRun(
      "export 10,000 tasks of 999 times with an end date (model)", [] {},
      [&] {
        exportCalendar(counted, {2031, 7, 20, 9, 22}, same);
      });
  const std::string countedEvents = tenThousandCountedEvents();
  size_t countedTasks = 0;
  printRun(
      "read and plan 10,000 events of COUNT=999 begun (model)", [] {},
      [&] { countedTasks = importCalendar(countedEvents, importClock(), same).tasks.size(); });
  std::printf("    %zu tasks\n", countedTasks);

  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  environment().taskFilePath = std::string(folder) + "tickwarden_calendar_bench.tsx";
  const std::string file = std::string(folder) + "tickwarden_calendar_bench.ics";
  const auto fill = [&tasks] {
    TaskBook& book = taskBook();
    book.clear();
    TaskList& list = book.editTasks();
    for (int i = 0; i < tasks.count(); ++i)
      list.append(tasks.at(i));
  };
  printRun("task.export of 10,000 tasks, to the file", fill,
           [&] { broadcast("@Tickwarden.task.export " + file); });
  printRun(
      "task.import of 10,000 events, saved to the task file", [] { taskBook().clear(); },
      [&] { broadcast("@Tickwarden.task.import " + file); });
  std::printf("    %d tasks in the list\n", taskBook().tasks().count());
  DeleteFileA(file.c_str());
  DeleteFileA(environment().taskFilePath.c_str());
  return 0;
}
