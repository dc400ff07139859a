// One scheduled task and its ordering key.
#pragma once

#include <cstdint>
#include <string>

#include "model/civil_time.h"

// The task types. Each has a row in kTaskTypes, in the order of their values.
enum TaskType : int16_t {
  PopupWindow = 0,
  RunProgram = 1,
  Logoff = 2,
  Restart = 3,
  Suspend = 4,
  Shutdown = 5,
};

// One task type: its name, as the menu and the task definition window show
// it, and its word, as the add command reads it and the icon keys of the
// settings file name it ("Tickwarden.icons.popup:").
struct TaskTypeRow {
  TaskType type;
  const char* name;
  const char* word;
};

inline constexpr TaskTypeRow kTaskTypes[] = {
    {PopupWindow, "popup window", "popup"}, {RunProgram, "run program", "run"},
    {Logoff, "logoff", "logoff"},           {Restart, "restart", "restart"},
    {Suspend, "suspend", "suspend"},        {Shutdown, "shutdown", "shutdown"},
};

constexpr int kTaskTypeCount = static_cast<int>(sizeof kTaskTypes / sizeof kTaskTypes[0]);

constexpr bool taskTypesInValueOrder() {
  for (int i = 0; i < kTaskTypeCount; ++i)
    if (kTaskTypes[i].type != i)
      return false;
  return true;
}
static_assert(taskTypesInValueOrder(), "kTaskTypes holds the types in the order of their values");

// True when the value names one of the task types.
inline bool isKnownTaskType(int type) {
  return type >= 0 && type < kTaskTypeCount;
}
// The type's row; needs a known type.
inline const TaskTypeRow& taskTypeRow(int type) {
  return kTaskTypes[type];
}
// The type whose word this is, compared exactly; null for none.
const TaskTypeRow* taskTypeOfWord(const char* word);

class Task {
 public:
  // The strings are taken as the setters take them. The minute's fields are
  // kept as they are, also when they name no real minute.
  Task(bool active, int16_t type, const CivilMinute& when, const char* text, const char* program,
       const char* params);

  int32_t id() const { return id_; }
  bool active() const { return active_; }
  int16_t type() const { return type_; }
  int32_t day() const { return day_; }
  int32_t month() const { return month_; }
  int32_t year() const { return year_; }
  int32_t hour() const { return hour_; }
  int32_t minute() const { return minute_; }
  const char* text() const { return text_.c_str(); }
  const char* program() const { return program_.c_str(); }
  const char* params() const { return params_.c_str(); }
  // The word of the task's repeat rule as stored, "" for a task without one.
  // A word this version does not know is kept, so that saving loses nothing.
  const char* repeat() const { return repeat_.c_str(); }
  int32_t timeKey() const { return timeKey_; }
  // The minute the fields name, carried as the key carries them, for every
  // year: what the list is ordered by.
  int64_t orderKey() const { return orderKey_; }
  // The task's date and time as one minute.
  CivilMinute when() const { return {year_, month_, day_, hour_, minute_}; }

  void setId(int32_t id) { id_ = id; }
  void setActive(bool active) { active_ = active; }
  void toggleActive() { active_ = !active_; }
  void setType(int16_t type) { type_ = type; }
  void setHour(int32_t hour);
  void setMinute(int32_t minute);
  void setDay(int32_t day);
  void setMonth(int32_t month);
  void setYear(int32_t year);
  // Sets the five date and time fields, and with them the key.
  void moveTo(const CivilMinute& when);
  // The three strings never hold a line break: each CR and LF becomes a
  // space, so the list shows what the task file will hold. Null is "".
  void setText(const char* text);
  void setProgram(const char* program);
  void setParams(const char* params);
  // Taken as the three strings are.
  void setRepeat(const char* word);

  // Seconds since 1970-01-01 00:00 UTC of the date and time read as local
  // standard time, or -1 when it cannot be represented in 32 bits; the order
  // key is computed with it.
  int32_t recomputeTimeKey();

 private:
  int32_t id_ = -1;
  bool active_;
  int16_t type_;
  int32_t day_;
  int32_t month_;
  int32_t year_;
  int32_t hour_;
  int32_t minute_;
  std::string text_;
  std::string program_;
  std::string params_;
  std::string repeat_;
  int32_t timeKey_ = -1;
  int64_t orderKey_ = 0;
};

// True when the two hold the same id and the same stored fields.
bool operator==(const Task& a, const Task& b);
inline bool operator!=(const Task& a, const Task& b) {
  return !(a == b);
}
