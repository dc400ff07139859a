// The fields that the task file keeps of each task, one row per field: the
// task file's reads, its test for a stored task and its writes all go by it.
// A new field is one row here and its accessors on Task.
#pragma once

#include <cstdint>
#include <cstring>

#include "host_api.h"
#include "model/repeat_rule.h"
#include "model/task.h"
#include "storage/stored_value.h"

struct TaskField {
  // The last part of the key: "text" in "Tickwarden.task[3].text:".
  const char* name;
  // Sets the field from the text stored under its key. False when the text
  // is no value of the field's kind: the field then takes its default, as the
  // host stand-in's ReadInt and ReadBool give it for such a text. An empty
  // text is the default without a fault: every host reads it so, atoi too.
  bool (*fromText)(const char* text, Task& task);
  // What the text must be, and the default it is loaded as when it is not,
  // for the box that reports a damaged file; null for a field of any text.
  const char* expected;
  const char* defaultText;
  // Reads the key through the host's own conversion, with the field's
  // default: for a host that hands out no strings.
  void (*readThroughHost)(const char* file, const char* key, Task& task);
  // Whether the task stores the field at all; null for a field that every
  // task stores.
  bool (*isStored)(const Task& task);
  // Writes the task's value under the key. It hands the host the task's own
  // value, so that it allocates nothing and cannot throw.
  void (*write)(const char* file, const char* key, const Task& task);
};

// Makers of the rows, one per kind of value; each takes the field's getter
// and setter on Task.

template <auto get, auto set>
constexpr TaskField flagField(const char* name) {
  return {name,
          [](const char* text, Task& task) {
            bool value = false;
            const bool isFlag = !*text || parseStoredFlag(text, value);
            (task.*set)(isFlag && value);
            return isFlag;
          },
          "true or false",
          "false",
          [](const char* file, const char* key, Task& task) {
            (task.*set)(ReadBool(file, key, false));
          },
          nullptr,
          [](const char* file, const char* key, const Task& task) {
            WriteBool(file, key, (task.*get)());
          }};
}

// The stored number is cast to the field's type: a 16-bit field keeps only
// the low 16 bits, read with their sign, as task files have always been read.
template <auto get, auto set>
constexpr TaskField numberField(const char* name) {
  return {name,
          [](const char* text, Task& task) {
            using Value = decltype((task.*get)());
            int32_t value = 0;
            const bool isNumber = !*text || parseStoredNumber(text, value);
            (task.*set)(static_cast<Value>(isNumber ? value : 0));
            return isNumber;
          },
          "a whole number",
          "0",
          [](const char* file, const char* key, Task& task) {
            using Value = decltype((task.*get)());
            (task.*set)(static_cast<Value>(ReadInt(file, key, 0)));
          },
          nullptr,
          [](const char* file, const char* key, const Task& task) {
            WriteInt(file, key, (task.*get)());
          }};
}

// The setter copies the host's string at once, so later reads cannot change it.
template <auto get, auto set>
constexpr TaskField textField(const char* name) {
  return {name,
          [](const char* text, Task& task) {
            (task.*set)(text);
            return true;
          },
          nullptr,
          nullptr,
          [](const char* file, const char* key, Task& task) {
            const char* value = ReadString(file, key, "");
            (task.*set)(value ? value : "");
          },
          nullptr,
          [](const char* file, const char* key, const Task& task) {
            WriteString(file, key, (task.*get)());
          }};
}

// Stored only for a task that has a rule, which most tasks have not; a stored
// "none" is no rule either.
template <auto get, auto set>
constexpr TaskField ruleField(const char* name) {
  return {name,
          [](const char* word, Task& task) {
            if (std::strcmp(word, repeatRuleName(RepeatRule::None)) != 0)
              (task.*set)(word);
            return true;
          },
          nullptr,
          nullptr,
          [](const char* file, const char* key, Task& task) {
            const char* word = ReadString(file, key, nullptr);
            if (word && std::strcmp(word, repeatRuleName(RepeatRule::None)) != 0)
              (task.*set)(word);
          },
          [](const Task& task) { return (task.*get)()[0] != '\0'; },
          [](const char* file, const char* key, const Task& task) {
            WriteString(file, key, (task.*get)());
          }};
}

// In the order in which each task's keys are read and written.
inline constexpr TaskField kTaskFields[] = {
    flagField<&Task::active, &Task::setActive>("active"),
    numberField<&Task::type, &Task::setType>("type"),
    textField<&Task::text, &Task::setText>("text"),
    numberField<&Task::minute, &Task::setMinute>("minute"),
    numberField<&Task::hour, &Task::setHour>("hour"),
    numberField<&Task::day, &Task::setDay>("day"),
    numberField<&Task::month, &Task::setMonth>("month"),
    numberField<&Task::year, &Task::setYear>("year"),
    textField<&Task::program, &Task::setProgram>("program"),
    textField<&Task::params, &Task::setParams>("params"),
    ruleField<&Task::repeat, &Task::setRepeat>("repeat"),
};
