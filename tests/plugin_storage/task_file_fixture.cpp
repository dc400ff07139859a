#include "task_file_fixture.h"

#include <windows.h>

#include <sstream>

#include "settings/settings_store.h"
#include "storage/task_file.h"

void TaskFileTest::SetUp() {
  folder_ = newTestFolder("tw_task_file");
  useTaskFile(pathOf("Tickwarden.tsx"));
}

void TaskFileTest::TearDown() {
  // Writes still pending go to this test's folder before it is removed.
  endOfMessageSettings();
  removeTestFolder(folder_);
}

void TaskFileTest::readBackFromACopy() {
  // A copy under a new name is parsed from disk, not served from memory.
  const std::string copy = pathOf("copy.tsx");
  writeFileBytes(copy, fileBytesOrMissing(taskFile_));
  useTaskFile(copy);
  tasks_.clear();
  readTaskFile(taskFile_, tasks_);
}

std::vector<std::string> keysInFile(const std::string& path) {
  std::vector<std::string> keys;
  std::istringstream lines(fileBytesOrMissing(path));
  std::string line;
  while (std::getline(lines, line)) {
    const size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#' || line[start] == '!')
      continue;
    const size_t colon = line.find(':', start);
    if (colon != std::string::npos)
      keys.push_back(line.substr(start, colon - start + 1));
  }
  return keys;
}

std::string storedFields(const Task& t) {
  std::ostringstream out;
  out << t.active() << "|" << t.type() << "|" << t.text() << "|" << t.minute() << "|" << t.hour()
      << "|" << t.day() << "|" << t.month() << "|" << t.year() << "|" << t.program() << "|"
      << t.params();
  // A task without a rule stores no repeat key, and compares as it always has.
  if (*t.repeat())
    out << "|" << t.repeat();
  return out.str();
}
