// What a load found wrong with a task file, and the one box text that says it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/task_fields.h"

// What the count key holds.
struct StoredCount {
  enum class Kind { Number, Missing, NotANumber };
  Kind kind = Kind::Missing;
  int32_t number = 0;
  std::string text;  // as stored, for NotANumber
  // The host gave the count as a number but no string for it: its strings
  // cannot tell a stored key from a missing one.
  bool withoutStrings = false;
};

// A count that no list can have. A missing one is none of these: a file
// without it holds no task, or is damaged by the tasks it holds.
bool isImpossibleCount(const StoredCount& count);

// A stored value that is no value of its field's kind.
struct BadValue {
  int32_t index;  // the task's index in the file
  const TaskField* field;
  std::string text;
};

struct TaskFileDamage {
  StoredCount count;
  int32_t heldWithinCount = 0;  // tasks present at the indexes that the count names
  bool heldBeyondCount = false;
  std::vector<BadValue> badValues;  // of the tasks loaded, the first kListedBadValues
  int32_t badValueCount = 0;
  int32_t loaded = 0;
  bool holdsMore = false;  // tasks left unloaded because the list was full

  static constexpr size_t kListedBadValues = 10;

  void noteBadValues(const std::vector<BadValue>& values);
  bool countIsWrong() const;
  bool isDamaged() const { return countIsWrong() || badValueCount > 0; }
};

std::string damagedFileText(const std::string& file, const TaskFileDamage& damage);
