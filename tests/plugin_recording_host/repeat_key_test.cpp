// The repeat key of the task file: written right after params, only for a
// task with a rule, and a word this version does not know survives a load
// and a save.
#include <string>
#include <vector>

#include "model/rule_grammar.h"
#include "book/task_book.h"
#include "recording_fixture.h"
#include "support/task_keys.h"

namespace {

using RepeatKey = RecordingHostTest;

// Takes the task by value and returns the changed copy, so a rule can be added inside an
// initialiser list.
Task ruled(Task task, const char* word) {
  task.setRepeat(word);
  return task;
}

// The calls of one saved task from its params write on.
std::vector<std::string> callsFromParams(int index) {
  // The result runs on to the end of the record, so it also holds the calls of later tasks: from
  // index 0 it shows what follows the repeat key, and from the last index it shows how the save
  // ends.
  const std::vector<std::string> all = described(recordingHost().calls);
  const std::string params = "WriteString " + taskKey(index, "params");
  for (size_t i = 0; i < all.size(); ++i) {
    // rfind with position 0 tests for a prefix, because the written value follows the key in the
    // line. The bracket after the index keeps task 1 apart from task 10.
    if (all[i].rfind(params, 0) == 0)
      return {all.begin() + static_cast<std::ptrdiff_t>(i), all.end()};
  }
  return {};
}

}  // namespace

TEST_F(RepeatKey, WrittenRightAfterParamsOnlyForATaskWithARule) {
  // The task without a rule stands between two that have one, so a rule carried over from the task
  // before it would show up as a key of task 1.
  setTasks({ruled(Task(true, PopupWindow, CivilMinute{2031, 7, 21, 7, 30}, "Stand-up", "", "-p"),
                  "weekdays"),
            Task(true, PopupWindow, CivilMinute{2031, 7, 21, 8, 0}, "once", "", ""),
            ruled(Task(false, PopupWindow, CivilMinute{2031, 7, 21, 9, 0}, "later", "", ""),
                  "fortnightly")});
  taskBook().saveAsItStands();

  const std::vector<std::string> tail = callsFromParams(0);
  // An empty result means that the params write was not found; stopping here keeps the indexing
  // below within bounds.
  ASSERT_GE(tail.size(), 3u);
  EXPECT_EQ(tail[0], "WriteString " + taskKey(0, "params") + " -p");
  EXPECT_EQ(tail[1], "WriteString " + taskKey(0, "repeat") + " weekdays");
  // Task 1 starts directly after the repeat key of task 0, so nothing else is written between two
  // tasks.
  EXPECT_EQ(tail[2], "WriteBool " + taskKey(1, "active") + " true");
  // Compared as a whole, so the repeat key must also be the last call of the save. The params line
  // ends in a space because its value is empty.
  EXPECT_EQ(callsFromParams(2), (std::vector<std::string>{
                                    "WriteString " + taskKey(2, "params") + " ",
                                    "WriteString " + taskKey(2, "repeat") + " fortnightly",
                                }));
  // 1 count, 10 keys per task, 2 repeat keys; no key at all for task 1.
  const RecordedFile& file = recordingHost().files[kTaskFile];
  // 1 + 3 * 10 + 2 = 33, so an empty repeat key written for task 1 would already make it 34.
  EXPECT_EQ(file.size(), 33u);
  EXPECT_EQ(file.count(taskKey(1, "repeat")), 0u);
}

TEST_F(RepeatKey, RulesAndUnknownWordsSurviveALoadAndASave) {
  // The tasks hold a text and at most a repeat key; their other fields are left to the load's
  // defaults. The four cover a known rule, an unknown word, the word "none" and no key.
  storeTaskFile({{"Tickwarden.taskCount:", "4"},
                 {taskKey(0, "text"), "daily one"},
                 {taskKey(0, "repeat"), "daily"},
                 {taskKey(1, "text"), "from a newer version"},
                 {taskKey(1, "repeat"), "every 2nd tuesday"},
                 {taskKey(2, "text"), "said none"},
                 {taskKey(2, "repeat"), "none"},
                 {taskKey(3, "text"), "no key"}});
  taskBook().load();
  const TaskList& tasks = taskBook().tasks();
  ASSERT_EQ(tasks.count(), 4);
  EXPECT_STREQ(tasks.at(0).repeat(), "daily");
  EXPECT_EQ(taskRule(tasks.at(0)), RepeatRule::Daily);
  EXPECT_STREQ(tasks.at(1).repeat(), "every 2nd tuesday");
  // An unknown word is kept as text but acts as no rule, so the task does not repeat here and yet
  // loses nothing when it is saved.
  EXPECT_EQ(taskRule(tasks.at(1)), RepeatRule::None);
  EXPECT_STREQ(tasks.at(2).repeat(), "") << "\"none\" is no rule";
  EXPECT_STREQ(tasks.at(3).repeat(), "");

  // Drops the calls of the load, so that what is counted below belongs to the save.
  recordingHost().calls.clear();
  taskBook().saveAsItStands();
  const RecordedFile& file = recordingHost().files[kTaskFile];
  EXPECT_EQ(file.at(taskKey(0, "repeat")), "daily");
  EXPECT_EQ(file.at(taskKey(1, "repeat")), "every 2nd tuesday");
  // "none" was loaded as an empty rule, so the save leaves the key out and does not write the word
  // back.
  EXPECT_EQ(file.count(taskKey(2, "repeat")), 0u);
  EXPECT_EQ(file.count(taskKey(3, "repeat")), 0u);
  // Three strings for each of the four tasks and two repeat keys make 14.
  EXPECT_EQ(recordingHost().callsOf("WriteString").size(), 4u * 3 + 2);
}

TEST_F(RepeatKey, ADamagedFileCountsATaskThatHoldsOnlyItsRepeatKey) {
  // The count is above the maximum, so the tasks are found by looking for keys. Task 1 has nothing
  // but its repeat key, and would be lost if that key were left out of the search.
  storeTaskFile({{"Tickwarden.taskCount:", "2147483647"},
                 {taskKey(0, "text"), "first"},
                 {taskKey(1, "repeat"), "weekly"}});
  taskBook().load();
  const TaskList& tasks = taskBook().tasks();
  ASSERT_EQ(tasks.count(), 2);
  EXPECT_STREQ(tasks.at(1).repeat(), "weekly");
  EXPECT_EQ(boxes().size(), 1u);
}
