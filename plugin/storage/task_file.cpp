#include "storage/task_file.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host_api.h"
#include "storage/stored_value.h"
#include "storage/task_fields.h"
#include "storage/task_file_damage.h"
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

// What the file holds of task i.
struct StoredRecord {
  Task task{false, PopupWindow, CivilMinute{}, "", "", ""};
  bool present = false;  // at least one key of it is there
  std::vector<BadValue> badValues;
};

// Every field is read as the text stored, with a null default that tells a
// missing key (the field keeps its default) from a stored one, and converted
// here: what a host's own ReadInt or ReadBool would make of a text does not
// count. Each date field's setter computes the task's time key again, so the
// task read has the key of the minute stored.
StoredRecord readRecord(const char* file, int32_t i) {
  StoredRecord record;
  for (const TaskField& field : kTaskFields) {
    const char* text = ReadString(file, TaskKey(i, field.name).c_str(), nullptr);
    if (!text)
      continue;
    record.present = true;
    if (!field.fromText(text, record.task))
      record.badValues.push_back({i, &field, text});
  }
  return record;
}

// For a host that hands out no strings: its own conversions, as the file was
// always read.
Task readThroughHost(const char* file, int32_t i) {
  Task task(false, PopupWindow, CivilMinute{}, "", "", "");
  for (const TaskField& field : kTaskFields)
    field.readThroughHost(file, TaskKey(i, field.name).c_str(), task);
  return task;
}

// The count as stored. When the host has no string for it, its ReadInt is
// asked, once more with another default when it reads 0, so that a host
// without strings still loads its tasks.
StoredCount readCount(const char* file) {
  StoredCount count;
  if (const char* text = ReadString(file, kCountKey, nullptr)) {
    if (parseStoredNumber(text, count.number)) {
      count.kind = StoredCount::Kind::Number;
    } else {
      count.kind = StoredCount::Kind::NotANumber;
      count.text = text;
    }
    return count;
  }
  count.number = ReadInt(file, kCountKey, 0);
  if (count.number != 0 || ReadInt(file, kCountKey, -1) == 0) {
    count.kind = StoredCount::Kind::Number;
    count.withoutStrings = true;
  }
  return count;
}

}  // namespace

void readTaskFile(const std::string& path, TaskList& tasks) {
  const char* file = path.c_str();
  TaskFileDamage damage;
  damage.count = readCount(file);
  const StoredCount& count = damage.count;
  const int32_t counted = isImpossibleCount(count) ? 0 : count.number;
  // The indexes that the count names hold its tasks; one with no key at all
  // is no task, and makes the count wrong.
  for (int32_t i = 0; i < counted; ++i) {
    if (count.withoutStrings) {
      ++damage.heldWithinCount;
      if (tasks.append(readThroughHost(file, i)) >= 0)
        ++damage.loaded;
      continue;
    }
    const StoredRecord record = readRecord(file, i);
    if (!record.present)
      continue;
    ++damage.heldWithinCount;
    if (tasks.append(record.task) >= 0) {
      ++damage.loaded;
      damage.noteBadValues(record.badValues);
    }
  }
  // Past them the file holds no task, or the count is wrong: then the tasks
  // that it really holds load, up to the first index without any key, so that
  // the next save keeps them. The file is not rewritten here.
  int32_t index = counted;
  StoredRecord next = readRecord(file, index);
  damage.heldBeyondCount = next.present;
  for (; next.present; next = readRecord(file, index)) {
    // A list that already holds tasks takes fewer: the box counts what it took.
    if (index >= kMaxTaskCount || tasks.append(next.task) < 0) {
      damage.holdsMore = true;
      break;
    }
    ++damage.loaded;
    damage.noteBadValues(next.badValues);
    ++index;
  }
  if (damage.isDamaged())
    showErrorBox(damagedFileText(path, damage).c_str());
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
