// Figures for saving and loading 10,000 tasks through the host's key functions
// and for ordering 10,000 shuffled tasks, beside the plain neighbour-exchange
// passes on the same list.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench_timing.h"
#include "book/task_book.h"
#include "model/task_list.h"
#include "plugin_environment.h"
#include "settings/settings_store.h"

namespace {

constexpr int kTaskCount = 10000;

// The seeded generator passed in decides every task, so the draws follow one another and an added
// or removed draw changes all later tasks. Days stop at 28, which makes each date valid in every
// month, February included.
std::vector<Task> shuffledTasks(std::mt19937& random) {
  std::vector<Task> tasks;
  for (int i = 0; i < kTaskCount; ++i) {
    const int day = 1 + static_cast<int>(random() % 28);
    const int month = 1 + static_cast<int>(random() % 12);
    const int hour = static_cast<int>(random() % 24);
    const int minute = static_cast<int>(random() % 60);
    // About one task in fifty gets the year 1960; the others spread over 2020 to 2029.
    const int year = (random() % 50 == 0) ? 1960 : 2020 + static_cast<int>(random() % 10);
    const std::string text = "Task number " + std::to_string(i);
    tasks.emplace_back(random() % 2 == 0, static_cast<int16_t>(random() % 6),
                       CivilMinute{year, month, day, hour, minute}, text.c_str(),
                       "C:\\Tools\\program.exe", "--flag value");
  }
  return tasks;
}

// The neighbour-exchange passes, for comparison with orderTasks.
void orderByPasses(std::vector<Task>& tasks) {
  // Neighbours change places only when the right one displays before the left, so tasks with no
  // order between them keep their sequence. The loop ends after a pass without an exchange; an
  // empty list or a single task needs one pass.
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    for (size_t i = 0; i + 1 < tasks.size(); ++i) {
      if (displaysBefore(tasks[i + 1], tasks[i])) {
        std::swap(tasks[i], tasks[i + 1]);
        exchanged = true;
      }
    }
  }
}

std::string makeTempFolder() {
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  // The process id in the name keeps two runs at the same time out of each other's files.
  std::string folder = std::string(temp) + "tw_bench_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

void benchStorage(const std::vector<Task>& source) {
  TaskBook& book = taskBook();
  // A reference, not a copy: assigning to it below changes the path in the environment itself,
  // which directs the book's saves and loads to the benchmark's files.
  std::string& taskFilePath = environment().taskFilePath;
  const std::string folder = makeTempFolder();
  const std::string mainFile = folder + "\\Tickwarden.tsx";
  taskFilePath = mainFile;

  auto fillList = [&] {
    TaskList& tasks = book.editTasks();
    tasks.clear();
    for (const Task& t : source)
      tasks.append(t);
  };
  // The list is refilled in a step of its own, apart from the measured save. flushSettings belongs
  // to the measured part, since the printed figure includes the write to disk.
  const double saveMs = medianMilliseconds(7, fillList, [&] {
    book.saveAsItStands();
    flushSettings();
  });
  // Zeroed beforehand, so a failed query prints 0 bytes.
  WIN32_FILE_ATTRIBUTE_DATA info{};
  GetFileAttributesExA(mainFile.c_str(), GetFileExInfoStandard, &info);
  std::printf("task book save, %d tasks, with the write to disk: median %.1f ms (file %lu bytes)\n",
              kTaskCount, saveMs, info.nFileSizeLow);

  // Each run loads a new copy of the file, so the host parses it from disk.
  int copyNumber = 0;
  std::vector<std::string> copies;
  auto freshCopy = [&] {
    // The book is emptied first, so the count printed after the loads comes from the file. Names
    // run copy1.tsx, copy2.tsx and so on, and are kept for deletion at the end.
    book.editTasks().clear();
    copies.push_back(folder + "\\copy" + std::to_string(++copyNumber) + ".tsx");
    CopyFileA(mainFile.c_str(), copies.back().c_str(), FALSE);
    taskFilePath = copies.back();
  };
  const double loadDiskMs = medianMilliseconds(7, freshCopy, [&] { book.load(); });
  std::printf("task book load, %d tasks, file read and parsed: median %.1f ms (%d loaded)\n",
              kTaskCount, loadDiskMs, book.tasks().count());

  // The path now stays the same between runs and only the list is emptied, unlike the fresh copies
  // above.
  taskFilePath = mainFile;
  const double loadCachedMs = medianMilliseconds(
      7, [&] { book.editTasks().clear(); }, [&] { book.load(); });
  std::printf("task book load, %d tasks, file already in memory: median %.1f ms\n", kTaskCount,
              loadCachedMs);

  endOfMessageSettings();
  book.editTasks().clear();
  DeleteFileA(mainFile.c_str());
  for (const std::string& copy : copies)
    DeleteFileA(copy.c_str());
  // Comes after the deletions, because RemoveDirectoryA removes only an empty folder.
  RemoveDirectoryA(folder.c_str());
}

void benchOrdering(const std::vector<Task>& source) {
  TaskList list;
  auto fillList = [&] {
    list.clear();
    for (const Task& t : source)
      list.append(t);
  };
  int32_t selected = -1;
  const double orderMs = medianMilliseconds(9, fillList, [&] {
    // Set again in each run, so every ordering starts with row 5000 selected, whatever the
    // previous one left in the variable.
    selected = kTaskCount / 2;
    list.orderTasks(selected);
  });
  std::printf("orderTasks, %d shuffled tasks: median of 9 runs %.2f ms\n", kTaskCount, orderMs);

  // The passes are quadratic: one run is enough.
  fillList();
  // Copied while the list is still shuffled, before orderTasks runs on it below, so both methods
  // start from the same sequence.
  std::vector<Task> passes;
  for (int32_t i = 0; i < list.count(); ++i)
    passes.push_back(list.at(i));
  const double start = nowMilliseconds();
  orderByPasses(passes);
  const double passesMs = nowMilliseconds() - start;
  int32_t noSelection = -1;
  list.orderTasks(noSelection);
  // Compares ids position by position, so two tasks that tie in the display order but come out
  // swapped also print NO.
  bool same = true;
  for (int32_t i = 0; i < list.count(); ++i)
    same = same && list.at(i).id() == passes[static_cast<size_t>(i)].id();
  std::printf("neighbour-exchange passes, same %d tasks: one run %.0f ms (same order: %s)\n",
              kTaskCount, passesMs, same ? "yes" : "NO");
}

}  // namespace

int main() {
  // msvcrt misreads IANA zone names in TZ; without TZ it uses Wine's zone.
  _putenv("TZ=");
  _tzset();
  // The fixed seed repeats the same sequence of draws in every run, which keeps figures
  // comparable.
  std::mt19937 random(12345);
  const std::vector<Task> tasks = shuffledTasks(random);
  benchStorage(tasks);
  benchOrdering(tasks);
  return 0;
}
