/*
 * Keeps a task's strings free of line breaks and its two time keys in step with its five date and
 * time fields. Each change to one of those fields ends in recomputeTimeKey, which sets both keys.
 * moveTo writes all five fields before it computes once, so no key is made from a half-changed
 * date. Equality compares the stored fields and leaves the keys out.
 */
#include "model/task.h"

#include <climits>
#include <cstring>
#include <ctime>

#include "model/single_line.h"

const TaskTypeRow* taskTypeOfWord(const char* word) {
  for (const TaskTypeRow& row : kTaskTypes)
    if (std::strcmp(row.word, word) == 0)
      return &row;
  return nullptr;
}

Task::Task(bool active, int16_t type, const CivilMinute& when, const char* text,
           const char* program, const char* params)
    : active_(active),
      type_(type),
      day_(when.day),
      month_(when.month),
      year_(when.year),
      hour_(when.hour),
      minute_(when.minute),
      text_(singleLine(text)),
      program_(singleLine(program)),
      params_(singleLine(params)) {
  // Until this call the keys hold their defaults, -1 and 0, whatever minute was given.
  recomputeTimeKey();
}

void Task::setText(const char* text) {
  text_ = singleLine(text);
}

void Task::setProgram(const char* program) {
  program_ = singleLine(program);
}

void Task::setParams(const char* params) {
  params_ = singleLine(params);
}

void Task::setRepeat(const char* word) {
  repeat_ = singleLine(word);
}

void Task::setHour(int32_t hour) {
  hour_ = hour;
  recomputeTimeKey();
}

void Task::setMinute(int32_t minute) {
  minute_ = minute;
  recomputeTimeKey();
}

void Task::setDay(int32_t day) {
  day_ = day;
  recomputeTimeKey();
}

void Task::setMonth(int32_t month) {
  month_ = month;
  recomputeTimeKey();
}

void Task::setYear(int32_t year) {
  year_ = year;
  recomputeTimeKey();
}

void Task::moveTo(const CivilMinute& when) {
  year_ = when.year;
  month_ = when.month;
  day_ = when.day;
  hour_ = when.hour;
  minute_ = when.minute;
  recomputeTimeKey();
}

int32_t Task::recomputeTimeKey() {
  // Set before the early return below, so that a date without a time key still has its place in
  // the list.
  orderKey_ = carriedMinuteNumber(when());
  timeKey_ = -1;
  // The offsets below would overflow int for the extreme year and month
  // values: such dates have no key.
  if (year_ < INT_MIN + 1900 || month_ == INT_MIN)
    return timeKey_;
  std::tm calendar{};
  calendar.tm_min = minute_;
  calendar.tm_hour = hour_;
  calendar.tm_mday = day_;
  // tm counts months from 0 and years from 1900: December 2026 becomes 11 and 126. mktime carries
  // fields that are out of range, so 31 April is read as 1 May.
  calendar.tm_mon = month_ - 1;
  calendar.tm_year = year_ - 1900;
  calendar.tm_isdst = 0;  // local standard time in every season
  const long long seconds = static_cast<long long>(std::mktime(&calendar));
  // A failed mktime gives -1, which the lower bound turns away; a time past January 2038 exceeds
  // the upper one. Both leave the key at -1.
  if (seconds >= 0 && seconds <= INT32_MAX)
    timeKey_ = static_cast<int32_t>(seconds);
  return timeKey_;
}

bool operator==(const Task& a, const Task& b) {
  // The strings last: they cost the most.
  return a.id() == b.id() && a.active() == b.active() && a.type() == b.type() &&
         a.when() == b.when() && std::strcmp(a.text(), b.text()) == 0 &&
         std::strcmp(a.program(), b.program()) == 0 && std::strcmp(a.params(), b.params()) == 0 &&
         std::strcmp(a.repeat(), b.repeat()) == 0;
}
