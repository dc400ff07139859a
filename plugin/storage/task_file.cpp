#include "storage/task_file.h"

#include <cstdio>
#include <string>

#include "host_api.h"
#include "plugin_state.h"

namespace {

constexpr const char* kCountKey = "Tickwarden.taskCount:";
constexpr const char* kTaskKeyPrefix = "Tickwarden.task";

// The key of one field of task i, e.g. "Tickwarden.task[12].text:".
std::string taskKey(int32_t index, const char* field) {
  char buffer[64];  // prefix, brackets, 11 digits, the longest field name
  std::snprintf(buffer, sizeof buffer, "%s[%d].%s:", kTaskKeyPrefix, static_cast<int>(index),
                field);
  return buffer;
}

// A string read is copied at once, so it cannot change under later reads.
std::string readText(const char* file, int32_t index, const char* field) {
  const char* value = ReadString(file, taskKey(index, field).c_str(), "");
  return value ? value : "";
}

}  // namespace

void loadTasks() {
  PluginState& state = pluginState();
  const char* file = state.taskFilePath.c_str();
  const int32_t count = ReadInt(file, kCountKey, 0);
  for (int32_t i = 0; i < count; ++i) {
    const bool active = ReadBool(file, taskKey(i, "active").c_str(), false);
    // Only the low 16 bits of a stored type count, read with their sign.
    const int16_t type = static_cast<int16_t>(ReadInt(file, taskKey(i, "type").c_str(), 0));
    const std::string text = readText(file, i, "text");
    const int32_t minute = ReadInt(file, taskKey(i, "minute").c_str(), 0);
    const int32_t hour = ReadInt(file, taskKey(i, "hour").c_str(), 0);
    const int32_t day = ReadInt(file, taskKey(i, "day").c_str(), 0);
    const int32_t month = ReadInt(file, taskKey(i, "month").c_str(), 0);
    const int32_t year = ReadInt(file, taskKey(i, "year").c_str(), 0);
    const std::string program = readText(file, i, "program");
    const std::string params = readText(file, i, "params");
    state.tasks.append(Task(active, type, hour, minute, day, month, year, text.c_str(),
                            program.c_str(), params.c_str()));
  }
}

void saveTasks() {
  PluginState& state = pluginState();
  const char* file = state.taskFilePath.c_str();
  DeleteSetting(file, "*");
  WriteInt(file, kCountKey, state.tasks.count());
  for (int32_t i = 0; i < state.tasks.count(); ++i) {
    const Task& task = state.tasks.at(i);
    WriteBool(file, taskKey(i, "active").c_str(), task.active());
    WriteInt(file, taskKey(i, "type").c_str(), task.type());
    WriteString(file, taskKey(i, "text").c_str(), task.text());
    WriteInt(file, taskKey(i, "minute").c_str(), task.minute());
    WriteInt(file, taskKey(i, "hour").c_str(), task.hour());
    WriteInt(file, taskKey(i, "day").c_str(), task.day());
    WriteInt(file, taskKey(i, "month").c_str(), task.month());
    WriteInt(file, taskKey(i, "year").c_str(), task.year());
    WriteString(file, taskKey(i, "program").c_str(), task.program());
    WriteString(file, taskKey(i, "params").c_str(), task.params());
  }
}
