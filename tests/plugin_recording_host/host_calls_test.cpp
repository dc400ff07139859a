// The host calls of an ordinary save and load, exactly: which functions, in
// which order, under which keys, with which raw values and defaults.
#include <string>
#include <vector>

#include "book/task_book.h"
#include "recording_fixture.h"
#include "storage/task_fields.h"
#include "support/task_keys.h"

namespace {

using HostCalls = RecordingHostTest;

// The reads of task i, which also tell whether it is stored: each key of
// kTaskFields with a null default.
std::vector<std::string> readsOfTask(int i) {
  std::vector<std::string> calls;
  for (const TaskField& field : kTaskFields)
    calls.push_back("ReadString " + taskKey(i, field.name) + " (null)");
  return calls;
}

void expectAllOnTheTaskFile() {
  for (const HostCall& call : recordingHost().calls)
    EXPECT_EQ(call.file, RecordingHostTest::kTaskFile) << describe(call);
}

}  // namespace

TEST_F(HostCalls, SaveDeletesEverythingThenWritesTheCountAndTenValuesPerTask) {
  setTasks(
      {Task(true, RunProgram, CivilMinute{2000, 6, 15, 9, 30}, " call ", "C:\\a b.exe", "\"-q\""),
       Task(false, static_cast<int16_t>(-1), CivilMinute{2030, 12, 31, 23, 59}, "", "", "")});
  taskBook().saveAsItStands();

  const std::vector<std::string> expected = {
      "DeleteSetting * ",
      "WriteInt Tickwarden.taskCount: 2",
      "WriteBool " + taskKey(0, "active") + " true",
      "WriteInt " + taskKey(0, "type") + " 1",
      "WriteString " + taskKey(0, "text") + "  call ",
      "WriteInt " + taskKey(0, "minute") + " 30",
      "WriteInt " + taskKey(0, "hour") + " 9",
      "WriteInt " + taskKey(0, "day") + " 15",
      "WriteInt " + taskKey(0, "month") + " 6",
      "WriteInt " + taskKey(0, "year") + " 2000",
      "WriteString " + taskKey(0, "program") + " C:\\a b.exe",
      "WriteString " + taskKey(0, "params") + " \"-q\"",
      "WriteBool " + taskKey(1, "active") + " false",
      "WriteInt " + taskKey(1, "type") + " -1",
      "WriteString " + taskKey(1, "text") + " ",
      "WriteInt " + taskKey(1, "minute") + " 59",
      "WriteInt " + taskKey(1, "hour") + " 23",
      "WriteInt " + taskKey(1, "day") + " 31",
      "WriteInt " + taskKey(1, "month") + " 12",
      "WriteInt " + taskKey(1, "year") + " 2030",
      "WriteString " + taskKey(1, "program") + " ",
      "WriteString " + taskKey(1, "params") + " ",
  };
  EXPECT_EQ(described(recordingHost().calls), expected);
  expectAllOnTheTaskFile();
}

TEST_F(HostCalls, LoadReadsTheCountThenElevenKeysPerTaskAsStoredText) {
  storeTaskFile({{"Tickwarden.taskCount:", "2"},
                 {taskKey(0, "active"), "true"},
                 {taskKey(0, "text"), "first"},
                 {taskKey(0, "hour"), "7"},
                 {taskKey(1, "params"), "-x"}});
  taskBook().load();

  // Every value is read as a string with a null default, so that the plug-in
  // converts numbers and booleans itself and tells a missing key from a
  // stored one, whatever the host's ReadInt and ReadBool would make of it.
  std::vector<std::string> expected = {"ReadString Tickwarden.taskCount: (null)"};
  for (int i = 0; i < 3; ++i) {
    // The reads of task 2, which has no key, tell that the file holds no more.
    const std::vector<std::string> task = readsOfTask(i);
    expected.insert(expected.end(), task.begin(), task.end());
  }
  EXPECT_EQ(described(recordingHost().calls), expected);
  expectAllOnTheTaskFile();

  const TaskList& tasks = taskBook().tasks();
  ASSERT_EQ(tasks.count(), 2);
  EXPECT_TRUE(tasks.at(0).active());
  EXPECT_STREQ(tasks.at(0).text(), "first");
  EXPECT_EQ(tasks.at(0).hour(), 7);
  EXPECT_STREQ(tasks.at(1).params(), "-x");
  EXPECT_TRUE(boxes().empty());
}

TEST_F(HostCalls, LoadOfAnEmptyOrMissingFileReadsTheCountAndTheFirstTask) {
  struct Case {
    const char* name;
    bool stored;
    std::vector<std::string> countReads;
  };
  // Without a string for the count, ReadInt is asked, for a host that hands
  // out no strings.
  const Case cases[] = {
      {"a saved empty list", true, {"ReadString Tickwarden.taskCount: (null)"}},
      {"no file",
       false,
       {"ReadString Tickwarden.taskCount: (null)", "ReadInt Tickwarden.taskCount: 0",
        "ReadInt Tickwarden.taskCount: -1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recordingHost().reset();
    if (c.stored)
      storeTaskFile({{"Tickwarden.taskCount:", "0"}});
    taskBook().load();

    std::vector<std::string> expected = c.countReads;
    const std::vector<std::string> probe = readsOfTask(0);
    expected.insert(expected.end(), probe.begin(), probe.end());
    EXPECT_EQ(described(recordingHost().calls), expected);
    expectAllOnTheTaskFile();
    EXPECT_EQ(taskBook().tasks().count(), 0);
    EXPECT_TRUE(boxes().empty());
  }
}
