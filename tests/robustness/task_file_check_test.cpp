// The storm's reader of task files: it takes every key that the plug-in
// writes, the repeat rule too, and names what breaks a file's structure.
#include <gtest/gtest.h>

#include <string>

#include "robustness/task_file_check.h"

namespace {

// One task with its ten keys, then what the row adds.
std::string fileWithOneTask(const std::string& extraLines, const std::string& params = "-q") {
  return "Tickwarden.taskCount: 1\r\n"
         "Tickwarden.task[0].active: true\r\n"
         "Tickwarden.task[0].type: 1\r\n"
         "Tickwarden.task[0].text: \" Tea \"\r\n"
         "Tickwarden.task[0].minute: 5\r\n"
         "Tickwarden.task[0].hour: 9\r\n"
         "Tickwarden.task[0].day: 20\r\n"
         "Tickwarden.task[0].month: 7\r\n"
         "Tickwarden.task[0].year: 2031\r\n"
         "Tickwarden.task[0].program: b.exe\r\n"
         "Tickwarden.task[0].params: " +
         params + "\r\n" + extraLines;
}

// Each row changes only the repeat line. A missing one must read as "", and an unfamiliar word
// must come through as it is, since the reader checks keys and not what their values mean.
TEST(TaskFileCheck, ReadsTheTenKeysAndARepeatRuleWhereATaskHasOne) {
  const struct {
    const char* name;
    std::string extraLines;
    const char* repeat;
  } rows[] = {
      {"no rule", "", ""},
      {"a rule", "Tickwarden.task[0].repeat: weekdays\r\n", "weekdays"},
      {"a word this version does not know", "Tickwarden.task[0].repeat: hourly\r\n", "hourly"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const TaskFileContent content = parseTaskFile(fileWithOneTask(row.extraLines));
    EXPECT_EQ("", content.problem);
    EXPECT_EQ(1u, content.tasks.size());
    // EXPECT_EQ lets the test go on after a failure, so this guards the access to the first task.
    if (content.tasks.size() != 1)
      continue;
    const StoredTask& task = content.tasks[0];
    // The text is quoted in the file with blanks inside the quotes, so this shows that only the
    // quotes go.
    EXPECT_EQ(" Tea ", task.values[taskFieldIndex("text")]);
    EXPECT_EQ("2031", task.values[taskFieldIndex("year")]);
    EXPECT_EQ("-q", task.values[taskFieldIndex("params")]);
    EXPECT_EQ(row.repeat, task.values[taskFieldIndex("repeat")]);
  }
}

// Problems tied to a line carry its number: the two repeat lines are 12 and 13, and the second is
// blamed. The count and missing-key checks run after all lines are read, so they name a task or
// the count instead.
TEST(TaskFileCheck, NamesWhatBreaksTheStructure) {
  const struct {
    const char* name;
    std::string file;
    const char* problem;
  } rows[] = {
      {"a repeat rule twice",
       fileWithOneTask("Tickwarden.task[0].repeat: daily\r\nTickwarden.task[0].repeat: daily\r\n"),
       "line 13: a key twice: Tickwarden.task[0].repeat: daily"},
      {"a key the plug-in never writes", fileWithOneTask("Tickwarden.task[0].colour: red\r\n"),
       "line 12: an unknown key: Tickwarden.task[0].colour: red"},
      {"a repeat rule beyond the count", fileWithOneTask("Tickwarden.task[1].repeat: daily\r\n"),
       "a task key beyond the count of 1"},
      {"a task with only its repeat rule",
       "Tickwarden.taskCount: 1\r\nTickwarden.task[0].repeat: daily\r\n", "task 0 has no active"},
      {"a line break inside a value", fileWithOneTask("", "-q\n-v"),
       "line 11: a lone line break: Tickwarden.task[0].params: -q\\x0A-v"},
      {"no CRLF at the end", "Tickwarden.taskCount: 0", "line 1: no CRLF at the end of the file"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Compares the whole message, so a change to its wording or to the order of the mandatory
    // fields in kTaskFields shows up here.
    EXPECT_EQ(row.problem, parseTaskFile(row.file).problem);
  }
}

}  // namespace
