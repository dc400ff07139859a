// Reads a task file as it lies on disk, line by line, without the host's
// settings code, and says whether its structure is whole.
#pragma once

#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "storage/task_fields.h"

// The keys of a task are those of kTaskFields: the ones that every task has,
// and the repeat rule, which only a task with a rule has.
constexpr int kTaskFieldCount = static_cast<int>(std::size(kTaskFields));

// The index of the named field in kTaskFields; kTaskFieldCount for none.
constexpr int taskFieldIndex(std::string_view name) {
  int index = 0;
  while (index < kTaskFieldCount && name != kTaskFields[index].name)
    ++index;
  return index;
}

struct StoredTask {
  // Strings without their quotes, in the order of kTaskFields; a key that the
  // task does not store is "".
  std::array<std::string, kTaskFieldCount> values;
};

struct TaskFileContent {
  std::string problem;  // empty when the file is whole
  int count = 0;
  std::vector<StoredTask> tasks;
};

// Whole means: CRLF line ends only, every line a "key: value" line, the count
// key once, and for each index below the count each key that every task has
// once, the repeat key at most once, and no other key.
TaskFileContent parseTaskFile(const std::string& bytes);

// The lines of a settings file without their line ends. The problem, or empty
// when every line ends in CRLF and holds no other line break.
std::string splitLines(const std::string& bytes, std::vector<std::string>& lines);

// A byte string made readable for a failure message.
std::string printable(const std::string& bytes, size_t limit = 160);
