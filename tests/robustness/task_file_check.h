// Reads a task file as it lies on disk, line by line, without the host's
// settings code, and says whether its structure is whole.
#pragma once

#include <array>
#include <string>
#include <vector>

constexpr int kTaskFieldCount = 10;
extern const char* const kTaskFields[kTaskFieldCount];

struct StoredTask {
  std::array<std::string, kTaskFieldCount> values;  // strings without their quotes
};

struct TaskFileContent {
  std::string problem;  // empty when the file is whole
  int count = 0;
  std::vector<StoredTask> tasks;
};

// Whole means: CRLF line ends only, every line a "key: value" line, the count
// key once, and for each index below the count each of the ten task keys
// once, and no other key.
TaskFileContent parseTaskFile(const std::string& bytes);

// A byte string made readable for a failure message.
std::string printable(const std::string& bytes, size_t limit = 160);
