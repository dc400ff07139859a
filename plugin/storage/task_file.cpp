#include "storage/task_file.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host_api.h"
#include "model/repeat_rule.h"
#include "ui/window_class.h"

namespace {

constexpr const char* kCountKey = "Tickwarden.taskCount:";
constexpr const char* kTaskKeyPrefix = "Tickwarden.task";

// The fields of one task, in the order in which they are written and read.
// The repeat rule comes last, and only a task with a rule has the key.
constexpr const char* kRepeatField = "repeat";
const char* const kTaskFields[] = {"active", "type", "text",    "minute", "hour",      "day",
                                   "month",  "year", "program", "params", kRepeatField};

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
  char text_[64];  // prefix, brackets, 11 digits, the longest field name
};

// A string read is copied at once, so it cannot change under later reads.
std::string readText(const char* file, int32_t index, const char* field) {
  const char* value = ReadString(file, TaskKey(index, field).c_str(), "");
  return value ? value : "";
}

Task readTask(const char* file, int32_t i) {
  const bool active = ReadBool(file, TaskKey(i, "active").c_str(), false);
  // Only the low 16 bits of a stored type count, read with their sign: task
  // files have always been read that way.
  const int16_t type = static_cast<int16_t>(ReadInt(file, TaskKey(i, "type").c_str(), 0));
  const std::string text = readText(file, i, "text");
  const int32_t minute = ReadInt(file, TaskKey(i, "minute").c_str(), 0);
  const int32_t hour = ReadInt(file, TaskKey(i, "hour").c_str(), 0);
  const int32_t day = ReadInt(file, TaskKey(i, "day").c_str(), 0);
  const int32_t month = ReadInt(file, TaskKey(i, "month").c_str(), 0);
  const int32_t year = ReadInt(file, TaskKey(i, "year").c_str(), 0);
  const std::string program = readText(file, i, "program");
  const std::string params = readText(file, i, "params");
  Task task(active, type, CivilMinute{year, month, day, hour, minute}, text.c_str(),
            program.c_str(), params.c_str());
  // Null for a missing key: most tasks have none. "none" is no rule either.
  const char* repeat = ReadString(file, TaskKey(i, kRepeatField).c_str(), nullptr);
  if (repeat && std::strcmp(repeat, repeatRuleName(RepeatRule::None)) != 0)
    task.setRepeat(repeat);
  return task;
}

// True when the file holds at least one key of task i: a string read with a
// null default tells a present key from a missing one, whatever its value.
bool holdsTask(const char* file, int32_t i) {
  for (const char* field : kTaskFields) {
    if (ReadString(file, TaskKey(i, field).c_str(), nullptr))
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
    WriteBool(file, TaskKey(i, "active").c_str(), task.active());
    WriteInt(file, TaskKey(i, "type").c_str(), task.type());
    WriteString(file, TaskKey(i, "text").c_str(), task.text());
    WriteInt(file, TaskKey(i, "minute").c_str(), task.minute());
    WriteInt(file, TaskKey(i, "hour").c_str(), task.hour());
    WriteInt(file, TaskKey(i, "day").c_str(), task.day());
    WriteInt(file, TaskKey(i, "month").c_str(), task.month());
    WriteInt(file, TaskKey(i, "year").c_str(), task.year());
    WriteString(file, TaskKey(i, "program").c_str(), task.program());
    WriteString(file, TaskKey(i, "params").c_str(), task.params());
    if (task.repeat()[0] != '\0')
      WriteString(file, TaskKey(i, kRepeatField).c_str(), task.repeat());
  }
}
