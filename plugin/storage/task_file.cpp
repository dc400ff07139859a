#include "storage/task_file.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "host_api.h"
#include "storage/task_fields.h"
#include "ui/window_class.h"

namespace {

constexpr const char* kCountKey = "Tickwarden.taskCount:";
constexpr const char* kTaskKeyPrefix = "Tickwarden.task";

constexpr size_t longestFieldName() {
  size_t longest = 0;
  for (const TaskField& field : kTaskFields)
    longest = std::max(longest, std::char_traits<char>::length(field.name));
  return longest;
}

// The key of one field of task i, e.g. "Tickwarden.task[12].text:", formatted
// in place: making one allocates nothing and cannot throw.
class TaskKey {
 public:
  TaskKey(int32_t index, const char* field) noexcept {
    std::snprintf(text_, sizeof text_, "%s[%d].%s:", kTaskKeyPrefix, static_cast<int>(index),
                  field);
  }
  const char* c_str() const noexcept { return text_; }

 private:
  // The prefix, "[", an index of up to 11 characters, "].", the name, ":".
  static constexpr size_t kLength =
      std::char_traits<char>::length(kTaskKeyPrefix) + 1 + 11 + 2 + longestFieldName() + 1;
  char text_[kLength + 1];
};

// Each date field's setter computes the task's time key again, so the task
// read has the key of the minute stored.
Task readTask(const char* file, int32_t i) {
  Task task(false, PopupWindow, CivilMinute{}, "", "", "");
  for (const TaskField& field : kTaskFields)
    field.read(file, TaskKey(i, field.name).c_str(), task);
  return task;
}

// True when the file holds at least one key of task i: a string read with a
// null default tells a present key from a missing one, whatever its value.
bool holdsTask(const char* file, int32_t i) {
  for (const TaskField& field : kTaskFields) {
    if (ReadString(file, TaskKey(i, field.name).c_str(), nullptr))
      return true;
  }
  return false;
}

// What the count key holds. The host reads a value that is not a whole number
// as the default, as it reads a missing key, so a count that reads as 0 is
// asked again with another default, and then as a string.
struct StoredCount {
  enum class Kind { Number, Missing, NotANumber };
  Kind kind = Kind::Missing;
  int32_t number = 0;
  std::string text;  // as stored, for NotANumber
};

StoredCount readCount(const char* file) {
  StoredCount count;
  count.number = ReadInt(file, kCountKey, 0);
  if (count.number != 0 || ReadInt(file, kCountKey, -1) == 0) {
    count.kind = StoredCount::Kind::Number;
    return count;
  }
  const char* text = ReadString(file, kCountKey, nullptr);
  if (text) {
    count.kind = StoredCount::Kind::NotANumber;
    count.text = text;
  }
  return count;
}

// A count that no list can have. A missing one is none of these: a file
// without it holds no task, or is damaged by the tasks it holds.
bool isImpossibleCount(const StoredCount& count) {
  return count.kind == StoredCount::Kind::NotANumber ||
         (count.kind == StoredCount::Kind::Number &&
          (count.number < 0 || count.number > kMaxTaskCount));
}

// What is wrong with the count, as the box's first sentence says it.
std::string countFault(const StoredCount& count) {
  switch (count.kind) {
    case StoredCount::Kind::Missing:
      return "has no task count";
    case StoredCount::Kind::NotANumber: {
      // A hand edit may have pasted anything there: the box quotes a short piece.
      constexpr size_t kQuotedLength = 40;
      const std::string quoted = count.text.size() > kQuotedLength
                                     ? count.text.substr(0, kQuotedLength) + "..."
                                     : count.text;
      return "has the task count \"" + quoted + "\", which is not a whole number";
    }
    case StoredCount::Kind::Number:
      break;
  }
  const std::string claims =
      "claims " + std::to_string(count.number) + (count.number == 1 ? " task" : " tasks");
  if (count.number > kMaxTaskCount)
    return claims + ", more than the " + std::to_string(kMaxTaskCount) + " it may hold";
  if (count.number < 0)
    return claims + ", fewer than none";
  return claims + " but holds more";
}

std::string damagedFileText(const std::string& file, const StoredCount& count, int32_t loaded,
                            bool holdsMore) {
  std::string text = "The task file " + file + " " + countFault(count) + "; it is damaged. ";
  if (holdsMore)
    text += "Loaded its first " + std::to_string(loaded) + " tasks";
  else if (loaded == 0)
    text += "It holds no task to load";
  else if (loaded == 1)
    text += "Loaded the 1 task it holds";
  else
    text += "Loaded the " + std::to_string(loaded) + " tasks it holds";
  return text + "; the file is left as it is until the next change.";
}

}  // namespace

void readTaskFile(const std::string& path, TaskList& tasks) {
  const char* file = path.c_str();
  const StoredCount count = readCount(file);
  // The tasks that a possible count names load even where their keys are
  // missing, as they always have.
  const int32_t counted = isImpossibleCount(count) ? 0 : count.number;
  int32_t loaded = 0;
  for (int32_t i = 0; i < counted; ++i) {
    if (tasks.append(readTask(file, i)) >= 0)
      ++loaded;
  }
  // Past them the file holds no task, or the count is wrong: then the tasks
  // that it really holds load, up to the first index without any key, so that
  // the next save keeps them. The file is not rewritten here.
  int32_t index = counted;
  bool holdsMore = holdsTask(file, index);
  const bool damaged = holdsMore || isImpossibleCount(count);
  for (; holdsMore; holdsMore = holdsTask(file, index)) {
    // A list that already holds tasks takes fewer: the box counts what it took.
    if (index >= kMaxTaskCount || tasks.append(readTask(file, index)) < 0)
      break;
    ++loaded;
    ++index;
  }
  if (damaged)
    showErrorBox(damagedFileText(path, count, loaded, holdsMore).c_str());
}

void writeTaskFile(const std::string& path, const TaskList& tasks) {
  // The host writes each value to disk as it comes, so nothing may throw once
  // the first call is made, or the file would stay half written: the keys are
  // formatted in place and the values point into the tasks, and nothing below
  // allocates.
  const char* file = path.c_str();
  DeleteSetting(file, "*");
  WriteInt(file, kCountKey, tasks.count());
  for (int32_t i = 0; i < tasks.count(); ++i) {
    const Task& task = tasks.at(i);
    for (const TaskField& field : kTaskFields) {
      if (!field.isStored || field.isStored(task))
        field.write(file, TaskKey(i, field.name).c_str(), task);
    }
  }
}
