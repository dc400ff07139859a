// A stored task count that is negative, above the maximum, missing, or below
// or above the tasks stored marks the file as damaged: the tasks that it
// really holds are loaded, one box says so, and start-up writes nothing.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "model/task_list.h"
#include "book/task_book.h"
#include "plugin_environment.h"
#include "recording_fixture.h"
#include "support/error_box.h"
#include "support/task_keys.h"

namespace {

using TaskCount = RecordingHostTest;

// The box for a file whose count is found as said.
std::string damagedText(const std::string& found, const std::string& loaded) {
  // Both arguments come without closing punctuation, because the semicolons that follow them are
  // added here.
  return std::string("The task file ") + RecordingHostTest::kTaskFile + " " + found +
         "; it is damaged. " + loaded + "; the file is left as it is until the next change.";
}

std::string aboveTheMaximum(const std::string& claimed) {
  return "claims " + claimed + " tasks, more than the 100000 it may hold";
}

bool wroteAnything() {
  const RecordingHost& host = recordingHost();
  return !host.callsOf("DeleteSetting").empty() || !host.callsOf("WriteInt").empty() ||
         !host.callsOf("WriteBool").empty() || !host.callsOf("WriteString").empty();
}

// The highest task index that any read asked about.
int highestIndexRead() {
  // Stays -1 when no task key was read. The count's own key has no bracket and is skipped, and
  // atoi stops at the closing bracket, so "Tickwarden.task[12].text:" gives 12.
  int highest = -1;
  for (const HostCall& call : recordingHost().calls) {
    const size_t open = call.key.find('[');
    if (open != std::string::npos)
      highest = std::max(highest, std::atoi(call.key.c_str() + open + 1));
  }
  return highest;
}

// A row gives the raw keys and what one load must make of them: the texts in order, the whole box
// text and how far the reading went.
struct DamagedCase {
  const char* name;
  RecordedFile file;
  std::vector<std::string> texts;  // of the loaded tasks, in order
  std::string boxText;
  int lastIndexRead;  // the first index past the count without keys
};

// A count that is missing or out of range is no guide, so indexes are tried from 0 until one has
// no keys: in the first row 0 and 1 have some, 2 has none, and 2 is the last one read. A usable
// count is read through first. With a count of 3, index 1 is skipped as a gap, 3 and 4 are added,
// 5 ends the search and 6 is not reached, which gives four tasks. With 16, indexes 0 to 15 are
// read and 16 is asked about once, to see whether there are more.
const DamagedCase kDamaged[] = {
    {"two tasks, the second with one key only",
     {{"Tickwarden.taskCount:", "2147483647"},
      {taskKey(0, "text"), "first"},
      {taskKey(0, "active"), "true"},
      {taskKey(1, "params"), "-x"}},
     {"first", ""},
     damagedText(aboveTheMaximum("2147483647"), "Loaded the 2 tasks it holds"),
     2},
    {"a gap after the first task ends the tasks",
     {{"Tickwarden.taskCount:", "100001"},
      {taskKey(0, "year"), "2030"},
      {taskKey(2, "text"), "after"}},
     {""},
     damagedText(aboveTheMaximum("100001"), "Loaded the 1 task it holds"),
     1},
    {"no task at all",
     {{"Tickwarden.taskCount:", "2147483647"}, {taskKey(1, "text"), "not at 0"}},
     {},
     damagedText(aboveTheMaximum("2147483647"), "It holds no task to load"),
     0},
    {"a negative count",
     {{"Tickwarden.taskCount:", "-2147483648"}, {taskKey(0, "text"), "first"}},
     {"first"},
     damagedText("claims -2147483648 tasks, fewer than none", "Loaded the 1 task it holds"),
     1},
    {"a negative count and no task",
     {{"Tickwarden.taskCount:", "-1"}},
     {},
     damagedText("claims -1 tasks, fewer than none", "It holds no task to load"),
     0},
    // A gap within the count is no task; past the count the first gap ends them.
    {"a count below the tasks, which are read past a gap within the count",
     {{"Tickwarden.taskCount:", "3"},
      {taskKey(0, "text"), "first"},
      {taskKey(2, "text"), "third"},
      {taskKey(3, "repeat"), "daily"},
      {taskKey(4, "text"), "fifth"},
      {taskKey(6, "text"), "beyond a gap"}},
     {"first", "third", "", "fifth"},
     damagedText("claims 3 tasks but holds more", "Loaded the 4 tasks it holds"),
     5},
    {"a count above the tasks, with a gap within it",
     {{"Tickwarden.taskCount:", "16"},
      {taskKey(0, "text"), "first"},
      {taskKey(2, "text"), "third"}},
     {"first", "third"},
     damagedText("claims 16 tasks but holds 2", "Loaded the 2 tasks it holds"),
     16},
    {"a count over no task at all",
     {{"Tickwarden.taskCount:", "1"}},
     {},
     damagedText("claims 1 task but holds none", "It holds no task to load"),
     1},
    {"a count of 0 over tasks",
     {{"Tickwarden.taskCount:", "0"}, {taskKey(0, "text"), "first"}},
     {"first"},
     damagedText("claims 0 tasks but holds more", "Loaded the 1 task it holds"),
     1},
    {"no count over tasks",
     {{taskKey(0, "text"), "first"}, {taskKey(1, "active"), "true"}},
     {"first", ""},
     damagedText("has no task count", "Loaded the 2 tasks it holds"),
     2},
};

}  // namespace

TEST_F(TaskCount, DamagedCountLoadsTheTasksTheFileHoldsAndSaysSoOnce) {
  for (const DamagedCase& c : kDamaged) {
    SCOPED_TRACE(c.name);
    // Must come before the file is stored. It also drops the calls of the row before, which would
    // otherwise raise the highest index found below.
    recordingHost().reset();
    boxes().clear();
    storeTaskFile(c.file);
    taskBook().load();

    const TaskList& tasks = taskBook().tasks();
    std::vector<std::string> texts;
    for (int32_t i = 0; i < tasks.count(); ++i)
      texts.push_back(tasks.at(i).text());
    EXPECT_EQ(texts, c.texts);
    // Pins down the cost as well as the result: a claimed 2147483647 must not lead to that many
    // reads.
    EXPECT_EQ(highestIndexRead(), c.lastIndexRead);
    EXPECT_TRUE(isOnlyErrorBox(boxes(), "Error", environment().hostWindow, c.boxText));
    EXPECT_FALSE(wroteAnything());
  }
}

TEST_F(TaskCount, FirstChangeAfterADamagedLoadSavesTheListAsLoaded) {
  // A null count stands for a file without the key. The other three are one value for each way in
  // which a number can be wrong here.
  const std::pair<const char*, const char*> counts[] = {{"above the maximum", "2147483647"},
                                                        {"negative", "-5"},
                                                        {"below the tasks", "1"},
                                                        {"none", nullptr}};
  for (const auto& [name, count] : counts) {
    SCOPED_TRACE(name);
    [&] {  // an ASSERT ends this row only
      recordingHost().reset();
      boxes().clear();
      RecordedFile stored = {{taskKey(0, "text"), "first"}, {taskKey(1, "text"), "second"}};
      // A std::string must not be assigned a null pointer, so the key is left out altogether.
      if (count)
        stored["Tickwarden.taskCount:"] = count;
      storeTaskFile(stored);
      taskBook().load();
      ASSERT_EQ(taskBook().tasks().count(), 2);
      taskBook().select(0);
      // The first task has no active key and so loads as inactive; the command turns it on, which
      // is the "true" expected below.
      dispatch("@Tickwarden.task.active");

      RecordedFile& file = recordingHost().files[kTaskFile];
      EXPECT_EQ(file["Tickwarden.taskCount:"], "2");
      // One count and ten keys for each of two tasks make 21. The two keys stored by hand have
      // grown into complete tasks.
      EXPECT_EQ(file.size(), 21u);
      EXPECT_EQ(file[taskKey(0, "text")], "first");
      EXPECT_EQ(file[taskKey(0, "active")], "true");
      EXPECT_EQ(file[taskKey(1, "text")], "second");
      EXPECT_EQ(boxes().size(), 1u) << "the change itself shows no box";
    }();
  }
}

TEST_F(TaskCount, TheMaximumIsACountAndOneMoreIsDamage) {
  // With recording off the calls are not kept, so this test can judge by the list and the boxes
  // but not by the highest index read.
  recordingHost().record = false;  // a million reads
  // A file that holds the maximum and says so loads it all.
  RecordedFile full = {{"Tickwarden.taskCount:", std::to_string(kMaxTaskCount)}};
  // One key is enough to make an index count as a task, which keeps this large file as small as it
  // can be.
  for (int i = 0; i < kMaxTaskCount; ++i)
    full[taskKey(i, "active")] = "true";
  storeTaskFile(full);
  taskBook().load();
  EXPECT_EQ(taskBook().tasks().count(), kMaxTaskCount);
  // The last index is 99999; its active flag shows that the final task was really read and not
  // just counted.
  EXPECT_TRUE(taskBook().tasks().at(kMaxTaskCount - 1).active());
  EXPECT_TRUE(boxes().empty());

  // A damaged file that really holds more loads no more than the maximum.
  full["Tickwarden.taskCount:"] = "2147483647";
  // Indexes start at 0, so this key belongs to task number 100001, the first that no longer fits.
  full[taskKey(kMaxTaskCount, "active")] = "true";
  storeTaskFile(full);
  taskBook().load();
  EXPECT_EQ(taskBook().tasks().count(), kMaxTaskCount);
  // The load before showed no box, so this one is the first. The ASSERT guards the access to
  // element 0.
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text,
            damagedText(aboveTheMaximum("2147483647"), "Loaded its first 100000 tasks"));

  // So does a file that counts the maximum and holds more.
  full["Tickwarden.taskCount:"] = std::to_string(kMaxTaskCount);
  storeTaskFile(full);
  // Removes the box of the load before, so that a size of 1 again means one new box.
  boxes().clear();
  taskBook().load();
  EXPECT_EQ(taskBook().tasks().count(), kMaxTaskCount);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text,
            damagedText("claims 100000 tasks but holds more", "Loaded its first 100000 tasks"));
}
