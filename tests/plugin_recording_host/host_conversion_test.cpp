// The task file means the same tasks on every host: on one whose ReadInt and
// ReadBool read a text as atoi does ("16x" is 16) and on one that refuses
// such a text as the host stand-in does, a count or a field that is not a
// whole number or a boolean, and a count above the tasks stored, load the
// same tasks, one box lists what was found, and nothing is written until the
// first change.
#include <string>
#include <vector>

#include "book/task_book.h"
#include "plugin_environment.h"
#include "recording_fixture.h"
#include "support/error_box.h"
#include "support/task_keys.h"

namespace {

using HostConversion = RecordingHostTest;

// Each case runs once per entry against the same expected list and box text, so a difference
// between the two hosts fails one of the runs and the trace names which.
const ValueConversion kConversions[] = {ValueConversion::Atoi, ValueConversion::StandIn};

const char* nameOf(ValueConversion conversion) {
  return conversion == ValueConversion::Atoi ? "atoi host" : "stand-in host";
}

// Three whole tasks, then the keys that a case changes or adds.
RecordedFile threeTasks(const RecordedFile& changes) {
  RecordedFile file = {{"Tickwarden.taskCount:", "3"}};
  const char* const texts[] = {"first", "second", "third"};
  for (int i = 0; i < 3; ++i) {
    file[taskKey(i, "active")] = "true";
    file[taskKey(i, "type")] = "0";
    file[taskKey(i, "text")] = texts[i];
    file[taskKey(i, "minute")] = "30";
    // The hours are 8, 9 and 10, so a summary line shows which task lost its hour: 0:30 in second
    // place can only come from the damaged value.
    file[taskKey(i, "hour")] = std::to_string(8 + i);
    file[taskKey(i, "day")] = "1";
    file[taskKey(i, "month")] = "7";
    file[taskKey(i, "year")] = "2031";
    file[taskKey(i, "program")] = "";
    file[taskKey(i, "params")] = "";
  }
  // Applied last, because a change must win over the whole task written above: "16x" replaces the
  // count "3", and a key that is not there yet is added.
  for (const auto& [key, value] : changes)
    file[key] = value;
  return file;
}

// The stored fields of the list, in order.
std::vector<std::string> summary(const TaskList& tasks) {
  std::vector<std::string> lines;
  for (int32_t i = 0; i < tasks.count(); ++i) {
    const Task& t = tasks.at(i);
    // Hour and minute are printed without padding, so an hour that was loaded as 0 reads "0:30".
    lines.push_back(std::string(t.active() ? "on " : "off ") + t.text() + " " +
                    std::to_string(t.hour()) + ":" + std::to_string(t.minute()));
  }
  return lines;
}

// Looks for the four calls that change a file and ignores reads, so a load may ask for as many
// keys as it likes. It sees only recorded calls, so it needs recording switched on.
bool wroteAnything() {
  const RecordingHost& host = recordingHost();
  return !host.callsOf("DeleteSetting").empty() || !host.callsOf("WriteInt").empty() ||
         !host.callsOf("WriteBool").empty() || !host.callsOf("WriteString").empty();
}

// The argument must end with a full stop and a space, because the next sentence is joined straight
// on to it. The 3 is fixed, since no damage in these cases costs a task.
std::string damagedText(const std::string& found) {
  return std::string("The task file ") + RecordingHostTest::kTaskFile + " " + found +
         "Loaded the 3 tasks it holds; the file is left as it is until the next change.";
}

// Stands before kCases because the rows copy it while they are built, and objects of one source
// file are initialised from top to bottom.
const std::vector<std::string> kAsStored = {"on first 8:30", "on second 9:30", "on third 10:30"};

struct Case {
  const char* name;
  RecordedFile changes;
  std::vector<std::string> loaded;
  std::string boxText;
};

// Read as atoi does, "1O" would give hour 1, so the expected 0:30 shows that such a value is
// dropped as a whole and not cut off at the letter. The last row fixes the order of the findings
// in the one box: the count first, then task 1, then task 2.
const Case kCases[] = {
    {"a count with a typing slip",
     {{"Tickwarden.taskCount:", "16x"}},
     kAsStored,
     damagedText("has the task count \"16x\", which is not a whole number; it is damaged. ")},
    {"a count above the tasks stored",
     {{"Tickwarden.taskCount:", "16"}},
     kAsStored,
     damagedText("claims 16 tasks but holds 3; it is damaged. ")},
    {"an hour with the letter O for a zero",
     {{taskKey(1, "hour"), "1O"}},
     {"on first 8:30", "on second 0:30", "on third 10:30"},
     damagedText("holds values that cannot be read; it is damaged. "
                 "Tickwarden.task[1].hour: \"1O\" is not a whole number; loaded as 0. ")},
    {"a misspelt boolean",
     {{taskKey(2, "active"), "ture"}},
     {"on first 8:30", "on second 9:30", "off third 10:30"},
     damagedText("holds values that cannot be read; it is damaged. "
                 "Tickwarden.task[2].active: \"ture\" is not true or false; loaded as false. ")},
    {"all of them in one file",
     {{"Tickwarden.taskCount:", "16x"}, {taskKey(1, "hour"), "1O"}, {taskKey(2, "active"), "ture"}},
     {"on first 8:30", "on second 0:30", "off third 10:30"},
     damagedText("has the task count \"16x\", which is not a whole number; it is damaged. "
                 "Tickwarden.task[1].hour: \"1O\" is not a whole number; loaded as 0. "
                 "Tickwarden.task[2].active: \"ture\" is not true or false; loaded as false. ")},
};

}  // namespace

TEST_F(HostConversion, EveryHostLoadsTheSameTasksAndOneBoxListsWhatWasFound) {
  for (const Case& c : kCases) {
    for (const ValueConversion conversion : kConversions) {
      SCOPED_TRACE(std::string(c.name) + ", " + nameOf(conversion));
      recordingHost().reset();
      // Set after the reset, so that nothing the reset does to the host can undo the choice.
      recordingHost().conversion = conversion;
      // The list of boxes outlives a run of this loop, and the check below accepts exactly one
      // box.
      boxes().clear();
      storeTaskFile(threeTasks(c.changes));
      taskBook().load();

      EXPECT_EQ(summary(taskBook().tasks()), c.loaded);
      EXPECT_TRUE(isOnlyErrorBox(boxes(), "Error", environment().hostWindow, c.boxText));
      EXPECT_FALSE(wroteAnything());
    }
  }
}

TEST_F(HostConversion, TheFirstChangeSavesTheListAsLoadedWhichThenLoadsWithoutABox) {
  for (const ValueConversion conversion : kConversions) {
    SCOPED_TRACE(nameOf(conversion));
    recordingHost().reset();
    recordingHost().conversion = conversion;
    boxes().clear();
    storeTaskFile(threeTasks({{"Tickwarden.taskCount:", "16"},
                              {taskKey(1, "hour"), "1O"},
                              {taskKey(2, "active"), "ture"}}));
    taskBook().load();
    ASSERT_EQ(boxes().size(), 1u);

    // The command acts on the selected task, so one has to be selected after the load.
    taskBook().select(0);
    dispatch("@Tickwarden.task.active");
    // Taken after the command, as this is the list that the file must give back at the second
    // load.
    const std::vector<std::string> changed = summary(taskBook().tasks());
    EXPECT_EQ(changed.size(), 3u);
    const RecordedFile& file = recordingHost().files[kTaskFile];
    EXPECT_EQ(file.at("Tickwarden.taskCount:"), "3");
    // Index 3 is the first past the loaded tasks. A key there would mean that the claimed 16 had
    // been filled up with empty tasks.
    EXPECT_EQ(file.count(taskKey(3, "text")), 0u);
    for (const auto& [key, value] : file)
      EXPECT_TRUE(value != "1O" && value != "ture") << key;

    taskBook().load();
    // The boxes are not cleared before this second load, so a size of 1 still means the box of the
    // first one.
    EXPECT_EQ(summary(taskBook().tasks()), changed);
    EXPECT_EQ(boxes().size(), 1u) << "neither the change nor the next load shows a box";
  }
}
