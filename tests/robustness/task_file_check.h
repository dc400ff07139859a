// Reads a task file as it lies on disk, line by line, without the host's
// settings code, and says whether its structure is whole.
#pragma once

#include <array>
#include <string>
#include <vector>

// The ten keys that every task has, then the repeat rule, which only a task
// with a rule has.
constexpr int kRequiredTaskFieldCount = 10;
constexpr int kTaskFieldCount = 11;
extern const char* const kTaskFields[kTaskFieldCount];

struct StoredTask {
  // Strings without their quotes; a missing repeat rule is "".
  std::array<std::string, kTaskFieldCount> values;
};

struct TaskFileContent {
  std::string problem;  // empty when the file is whole
  int count = 0;
  std::vector<StoredTask> tasks;
};

// Whole means: CRLF line ends only, every line a "key: value" line, the count
// key once, and for each index below the count each of the ten task keys
// once, the repeat key at most once, and no other key.
TaskFileContent parseTaskFile(const std::string& bytes);

// The lines of a settings file without their line ends. The problem, or empty
// when every line ends in CRLF and holds no other line break.
std::string splitLines(const std::string& bytes, std::vector<std::string>& lines);

// A byte string made readable for a failure message.
std::string printable(const std::string& bytes, size_t limit = 160);
