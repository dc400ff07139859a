/*
 * Writes task lists to real files and reads damaged or odd files back, checking the loaded tasks,
 * the keys on disk and the message box shown. The fixture's list goes through writeTaskFile and
 * readTaskFile directly, while two tests also load through the shared TaskBook, which takes its
 * path from the environment. Writes may stay pending, so each test that saves calls
 * endOfMessageSettings before it looks at the file. Files get a name of their own or a fresh copy
 * where a later read must see the disk and not values kept in memory.
 */
#include <windows.h>

#include <string>
#include <vector>

#include "host_api.h"
#include "book/task_book.h"
#include "plugin_environment.h"
#include "settings/settings_store.h"
#include "storage/task_file.h"
#include "support/task_keys.h"
#include "task_file_fixture.h"

namespace {

using TaskFile = TaskFileTest;

// The field order here is the order the file must have, because the result is compared with
// keysInFile element by element. The repeat key is left out: it exists only for a task with a
// rule, so the test for rules adds it itself.
std::vector<std::string> keysOfTask(int index) {
  const char* const fields[] = {"active", "type",  "text", "minute",  "hour",
                                "day",    "month", "year", "program", "params"};
  std::vector<std::string> keys;
  for (const char* field : fields)
    keys.push_back(taskKey(index, field));
  return keys;
}

// One string per task in list order, so a single vector comparison checks the count, the order and
// the contents. Ids are not part of the strings, which lets a list loaded with new ids equal the
// one that was saved.
std::vector<std::string> fieldsOf(const TaskList& tasks) {
  std::vector<std::string> fields;
  for (int32_t i = 0; i < tasks.count(); ++i)
    fields.push_back(storedFields(tasks.at(i)));
  return fields;
}

}  // namespace

TEST_F(TaskFile, SaveWritesTheCountThenTenKeysPerTaskInListOrder) {
  tasks_.append(Task(true, RunProgram, CivilMinute{2000, 6, 15, 9, 30}, "call", "x.exe", "-a"));
  tasks_.append(Task(false, Shutdown, CivilMinute{2030, 12, 31, 23, 59}, "", "", ""));
  writeTaskFile(taskFile_, tasks_);
  // Sends the pending writes to disk. It is an assertion because the checks below read the file
  // and would mean nothing after a failed write.
  ASSERT_TRUE(endOfMessageSettings());

  // One count key and then ten keys for each of the two tasks, 21 in all. Comparing the whole list
  // also catches a stray key or a wrong order, which reading single keys would not.
  std::vector<std::string> expected = {"Tickwarden.taskCount:"};
  for (int i = 0; i < 2; ++i)
    for (const std::string& key : keysOfTask(i))
      expected.push_back(key);
  const std::string file = taskFile_;
  EXPECT_EQ(keysInFile(file), expected);

  // Each default passed to these reads differs from the expected value, so a key that is missing
  // or cannot be read fails its check instead of passing by luck.
  EXPECT_EQ(ReadInt(file.c_str(), "Tickwarden.taskCount:", -1), 2);
  EXPECT_TRUE(ReadBool(file.c_str(), "Tickwarden.task[0].active:", false));
  EXPECT_EQ(ReadInt(file.c_str(), "Tickwarden.task[0].type:", -1), RunProgram);
  EXPECT_STREQ(ReadString(file.c_str(), "Tickwarden.task[0].text:", nullptr), "call");
  EXPECT_EQ(ReadInt(file.c_str(), "Tickwarden.task[0].minute:", -1), 30);
  EXPECT_EQ(ReadInt(file.c_str(), "Tickwarden.task[0].hour:", -1), 9);
  EXPECT_EQ(ReadInt(file.c_str(), "Tickwarden.task[0].day:", -1), 15);
  EXPECT_EQ(ReadInt(file.c_str(), "Tickwarden.task[0].month:", -1), 6);
  EXPECT_EQ(ReadInt(file.c_str(), "Tickwarden.task[0].year:", -1), 2000);
  EXPECT_STREQ(ReadString(file.c_str(), "Tickwarden.task[0].program:", nullptr), "x.exe");
  EXPECT_STREQ(ReadString(file.c_str(), "Tickwarden.task[0].params:", nullptr), "-a");
  // The default is true here because the stored value is false.
  EXPECT_FALSE(ReadBool(file.c_str(), "Tickwarden.task[1].active:", true));
  EXPECT_EQ(ReadInt(file.c_str(), "Tickwarden.task[1].type:", -1), Shutdown);
}

TEST_F(TaskFile, SaveAndLoadFromDiskGiveBackEveryTaskInOrderWithNewIds) {
  // The text holds a colon, which also ends a key in the file, so this row shows that only the
  // first colon of a line separates key from value.
  tasks_.append(Task(true, PopupWindow, CivilMinute{2024, 2, 1, 8, 5}, "Tea: now, $h", "", ""));
  // Spaces, backslashes and quotation marks inside a value must come back unchanged.
  tasks_.append(Task(true, RunProgram, CivilMinute{2024, 2, 29, 9, 0}, "run",
                     "C:\\Program Files\\a b.exe", "/x \"quoted arg\""));
  // Type -1, month 13, day 0, hour 60 and minute -3 fit no calendar. Saving and loading must hand
  // them back as they are, without clamping or refusing them.
  tasks_.append(
      Task(false, static_cast<int16_t>(-1), CivilMinute{1960, 13, 0, 60, -3}, "", "", ""));
  // The double space and the tab would be lost if values had their inner white space collapsed.
  tasks_.append(Task(false, Suspend, CivilMinute{0, 0, 0, 0, 0}, "two  spaces", "", "tab\there"));
  const std::vector<std::string> saved = fieldsOf(tasks_);
  // Taken before the reload, because loading gives out ids from this counter and clearing the list
  // does not set it back. The four loaded tasks therefore get nextIdBefore to nextIdBefore + 3.
  const int32_t nextIdBefore = tasks_.nextId();
  writeTaskFile(taskFile_, tasks_);
  ASSERT_TRUE(endOfMessageSettings());

  readBackFromACopy();
  EXPECT_EQ(fieldsOf(tasks_), saved);
  ASSERT_EQ(tasks_.count(), 4);
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(::testing::Message() << "task " << i);
    EXPECT_EQ(tasks_.at(i).id(), nextIdBefore + i);
  }
  // The time key is not among the stored fields, so loading has to derive it from the date and
  // time. The task compared with it has another text, so the key must not depend on the text.
  EXPECT_EQ(tasks_.at(0).timeKey(),
            Task(true, PopupWindow, CivilMinute{2024, 2, 1, 8, 5}, "", "", "").timeKey());
}

TEST_F(TaskFile, EmptyListSavesOnlyTheCount) {
  const std::string file = taskFile_;
  // Starts from a file that already holds a task, so the save has to remove its keys and not
  // merely write a count of 0.
  writeFileBytes(file, "Tickwarden.taskCount: 1\r\nTickwarden.task[0].text: old\r\n");
  writeTaskFile(taskFile_, tasks_);
  ASSERT_TRUE(endOfMessageSettings());
  EXPECT_EQ(keysInFile(file), std::vector<std::string>{"Tickwarden.taskCount:"});
  EXPECT_EQ(ReadInt(file.c_str(), "Tickwarden.taskCount:", -1), 0);
  // A null result shows that the key is gone; an empty text would mean that it is still stored.
  EXPECT_EQ(ReadString(file.c_str(), "Tickwarden.task[0].text:", nullptr), nullptr);
}

TEST_F(TaskFile, AFileWithoutCountOrTasksIsAnEmptyListWithoutABox) {
  const char* const files[] = {
      "",
      "# no tasks yet\r\n\r\nTickwarden.other: 5\r\n",
      "Tickwarden.taskCount: 0\r\n",
  };
  int n = 0;
  for (const char* bytes : files) {
    SCOPED_TRACE(bytes);
    // A new name for each row, so that no row is answered with values remembered from the row
    // before.
    const std::string file = pathOf("empty" + std::to_string(++n) + ".tsx");
    writeFileBytes(file, bytes);
    useTaskFile(file);
    // The list is not cleared between rows. As loading appends, a task wrongly loaded by one row
    // would also show in the later ones.
    readTaskFile(taskFile_, tasks_);
    EXPECT_EQ(tasks_.count(), 0);
  }
  // A file that does not exist counts as an empty list as well, not as damage.
  useTaskFile(pathOf("missing.tsx"));
  readTaskFile(taskFile_, tasks_);
  EXPECT_EQ(tasks_.count(), 0);
  // Checked once after all four reads, since the boxes pile up: a box from any of them would still
  // be here.
  EXPECT_TRUE(fakeWorld().messageBoxes.empty());
}

TEST_F(TaskFile, DamagedCountsLoadTheStoredTasksSaySoOnceAndLeaveTheFileAsItIs) {
  struct Case {
    std::string countLine;  // empty: none
    int stored;             // tasks 0 to stored - 1, each with its text only
    std::string found;      // what the box says of the count
    std::string loaded;     // and of the tasks
  };
  // Sixty sevens and an x make 61 characters. The box must quote the first 40 followed by "...",
  // so a damaged value cannot swell the message.
  const std::string longValue(60, '7');
  // A count key with an empty value is a count that is not a number, while the last row, with no
  // key at all, has no count. The two get different messages. The row with one stored task checks
  // the singular "1 task".
  const Case cases[] = {
      {"Tickwarden.taskCount: 16x", 3, "has the task count \"16x\", which is not a whole number",
       "Loaded the 3 tasks it holds"},
      {"Tickwarden.taskCount:", 2, "has the task count \"\", which is not a whole number",
       "Loaded the 2 tasks it holds"},
      {"Tickwarden.taskCount: 16x", 0, "has the task count \"16x\", which is not a whole number",
       "It holds no task to load"},
      {"Tickwarden.taskCount: " + longValue + "x", 1,
       "has the task count \"" + longValue.substr(0, 40) + "...\", which is not a whole number",
       "Loaded the 1 task it holds"},
      {"Tickwarden.taskCount: -3", 2, "claims -3 tasks, fewer than none",
       "Loaded the 2 tasks it holds"},
      {"Tickwarden.taskCount: -3", 0, "claims -3 tasks, fewer than none",
       "It holds no task to load"},
      {"Tickwarden.taskCount: 0", 2, "claims 0 tasks but holds more",
       "Loaded the 2 tasks it holds"},
      {"Tickwarden.taskCount: 1", 3, "claims 1 task but holds more", "Loaded the 3 tasks it holds"},
      {"", 2, "has no task count", "Loaded the 2 tasks it holds"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countLine + " over " + std::to_string(c.stored) + " tasks");
    [&] {  // an ASSERT ends this row only
      // With an empty countLine the file starts right at the first task, so no blank count line is
      // written.
      std::string bytes = c.countLine.empty() ? "" : c.countLine + "\r\n";
      std::vector<std::string> texts;
      for (int i = 0; i < c.stored; ++i) {
        texts.push_back("task " + std::to_string(i));
        // taskKey ends with the colon, so a space and the value complete the line, as in
        // "Tickwarden.task[0].text: task 0".
        bytes += taskKey(i, "text") + " " + texts.back() + "\r\n";
      }
      const std::string file = pathOf("damaged" + std::to_string(++n) + ".tsx");
      writeFileBytes(file, bytes);
      useTaskFile(file);
      // Loading appends and the boxes add up, so both are emptied for each row; otherwise the
      // tasks and boxes of earlier rows would be counted again.
      tasks_.clear();
      fakeWorld().messageBoxes.clear();
      readTaskFile(taskFile_, tasks_);
      // Lets any write the load might have queued reach the disk, so that the byte comparison
      // below would notice it.
      ASSERT_TRUE(endOfMessageSettings());

      std::vector<std::string> loaded;
      for (int32_t i = 0; i < tasks_.count(); ++i)
        loaded.push_back(tasks_.at(i).text());
      EXPECT_EQ(loaded, texts);
      const std::vector<MessageBoxCall>& boxes = fakeWorld().messageBoxes;
      // Stops the row before boxes[0] is read, which would be out of bounds if no box was shown.
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, "The task file " + file + " " + c.found + "; it is damaged. " +
                                   c.loaded + "; the file is left as it is until the next change.");
      EXPECT_EQ(boxes[0].caption, "Error");
      // Byte for byte, so even a corrected count or a changed line ending counts as touching the
      // file.
      EXPECT_EQ(fileBytesOrMissing(file), bytes);
    }();
  }
}

TEST_F(TaskFile, ATypingSlipInTheCountKeepsEveryTaskThroughStartUpAndTheNextChange) {
  // "16x" would still read as 16 under atoi's rule. Here it must count as damage, yet all 16 tasks
  // have to be found from their own keys.
  std::string bytes = "Tickwarden.taskCount: 16x\r\n";
  for (int i = 0; i < 16; ++i) {
    bytes += taskKey(i, "active") + " true\r\n" + taskKey(i, "text") + " task " +
             std::to_string(i) + "\r\n" + taskKey(i, "hour") + " " + std::to_string(i) + "\r\n";
  }
  const std::string file = taskFile_;
  writeFileBytes(file, bytes);
  // The book takes its file from the environment, so the path must be set before load.
  environment().taskFilePath = file;
  TaskBook& book = taskBook();
  book.load();
  ASSERT_TRUE(endOfMessageSettings());
  ASSERT_EQ(book.tasks().count(), 16);
  EXPECT_EQ(fileBytesOrMissing(file), bytes) << "loading writes nothing";
  EXPECT_EQ(fakeWorld().messageBoxes.size(), 1u);

  // Only the last task is switched off, which is why the check below expects active to be true for
  // every index under 15.
  book.editTask(15).setActive(false);
  book.commit();
  ASSERT_TRUE(endOfMessageSettings());
  // The first save after the damaged load replaces "16x" with the real count.
  EXPECT_EQ(ReadInt(file.c_str(), "Tickwarden.taskCount:", -1), 16);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(::testing::Message() << "task " << i);
    EXPECT_STREQ(ReadString(file.c_str(), taskKey(i, "text").c_str(), nullptr),
                 ("task " + std::to_string(i)).c_str());
    EXPECT_EQ(ReadBool(file.c_str(), taskKey(i, "active").c_str(), false), i < 15);
  }
  // The single box is still the one from loading; the list of boxes was not emptied in between.
  EXPECT_EQ(fakeWorld().messageBoxes.size(), 1u) << "the change itself shows no box";
}

// A task of which no key is stored is none: the count that names it is wrong.
TEST_F(TaskFile, CountBeyondTheStoredTasksLoadsOnlyThoseItHoldsAndSaysSo) {
  // The count claims tasks 0 to 3, but only 0 and 2 have keys. One key is enough to make a task,
  // so the lone year of task 2 counts, and it moves up to list position 1.
  const std::string bytes =
      "Tickwarden.taskCount: 4\r\n"
      "Tickwarden.task[0].active: true\r\n"
      "Tickwarden.task[0].type: 1\r\n"
      "Tickwarden.task[0].text: first\r\n"
      "Tickwarden.task[0].hour: 7\r\n"
      "Tickwarden.task[2].year: 2022\r\n";
  writeFileBytes(taskFile_, bytes);
  readTaskFile(taskFile_, tasks_);
  ASSERT_TRUE(endOfMessageSettings());
  // The fields run active, type, text, minute, hour, day, month, year, program, params. In the
  // first string 0|7 is therefore minute 0 and hour 7, and each key that is absent gives 0 or an
  // empty text.
  EXPECT_EQ(fieldsOf(tasks_),
            (std::vector<std::string>{"1|1|first|0|7|0|0|0||", "0|0||0|0|0|0|2022||"}));
  const std::vector<MessageBoxCall>& boxes = fakeWorld().messageBoxes;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The task file " + taskFile_ +
                               " claims 4 tasks but holds 2; it is damaged. Loaded the 2 tasks it "
                               "holds; the file is left as it is until the next change.");
  EXPECT_EQ(fileBytesOrMissing(taskFile_), bytes);
}

TEST_F(TaskFile, KeysBeyondTheCountAreLoadedAndTheNextSaveKeepsThem) {
  const std::string file = taskFile_;
  // The count of 1 covers only "kept"; "extra" lies beyond it and would be lost at the next save
  // if loading believed the count.
  writeFileBytes(file,
                 "# my tasks\r\n"
                 "Tickwarden.taskCount: 1\r\n"
                 "Tickwarden.task[0].text: kept\r\n"
                 "Tickwarden.task[1].text: extra\r\n"
                 "Tickwarden.task[1].active: true\r\n");
  readTaskFile(taskFile_, tasks_);
  EXPECT_EQ(fieldsOf(tasks_),
            (std::vector<std::string>{"0|0|kept|0|0|0|0|0||", "1|0|extra|0|0|0|0|0||"}));
  writeTaskFile(taskFile_, tasks_);
  ASSERT_TRUE(endOfMessageSettings());
  // The save writes the full set of ten keys for both tasks, although the file held one key for
  // the first and two for the second, and puts active before text again.
  std::vector<std::string> expected = {"Tickwarden.taskCount:"};
  for (int i = 0; i < 2; ++i)
    for (const std::string& key : keysOfTask(i))
      expected.push_back(key);
  EXPECT_EQ(keysInFile(file), expected);
  EXPECT_STREQ(ReadString(file.c_str(), "Tickwarden.task[1].text:", nullptr), "extra");
}

TEST_F(TaskFile, StoredTypeKeepsItsLow16BitsWithSign) {
  // 65535 is 0xFFFF and becomes -1, 65541 is 65536 + 5 and becomes 5, and 40000 is above 32767 and
  // becomes 40000 - 65536 = -25536. The value -2 already fits and stays.
  writeFileBytes(taskFile_,
                 "Tickwarden.taskCount: 4\r\n"
                 "Tickwarden.task[0].type: 65535\r\n"
                 "Tickwarden.task[1].type: 65541\r\n"
                 "Tickwarden.task[2].type: -2\r\n"
                 "Tickwarden.task[3].type: 40000\r\n");
  readTaskFile(taskFile_, tasks_);
  ASSERT_EQ(tasks_.count(), 4);
  EXPECT_EQ(tasks_.at(0).type(), -1);
  EXPECT_EQ(tasks_.at(1).type(), 5);
  EXPECT_EQ(tasks_.at(2).type(), -2);
  EXPECT_EQ(tasks_.at(3).type(), 40000 - 65536);

  // A type outside 0 to 5 is written back as its signed 16-bit value.
  writeTaskFile(taskFile_, tasks_);
  ASSERT_TRUE(endOfMessageSettings());
  const std::string file = taskFile_;
  // The file said 65535 before, so -1 shows that the narrowed value was written and not the
  // original text.
  EXPECT_EQ(ReadInt(file.c_str(), "Tickwarden.task[0].type:", 0), -1);
}

TEST_F(TaskFile, LoadAppendsInFileOrderWithoutOrderingOrTouchingTheSelection) {
  // A task already in the list shows that readTaskFile appends: the three from the file land at
  // positions 1 to 3.
  tasks_.append(Task(true, PopupWindow, CivilMinute{2021, 1, 1, 6, 0}, "already here", "", ""));
  // The file order follows neither the time nor the active flag, so any sorting during the load
  // would show. The keys of task 2 are also shuffled, since fields are found by name and not by
  // position.
  writeFileBytes(taskFile_,
                 "Tickwarden.taskCount: 3\r\n"
                 "Tickwarden.task[0].active: false\r\n"
                 "Tickwarden.task[0].text: inactive early\r\n"
                 "Tickwarden.task[0].hour: 8\r\n"
                 "Tickwarden.task[0].day: 1\r\n"
                 "Tickwarden.task[0].month: 1\r\n"
                 "Tickwarden.task[0].year: 2021\r\n"
                 "Tickwarden.task[1].active: true\r\n"
                 "Tickwarden.task[1].text: active late\r\n"
                 "Tickwarden.task[1].hour: 12\r\n"
                 "Tickwarden.task[1].day: 1\r\n"
                 "Tickwarden.task[1].month: 1\r\n"
                 "Tickwarden.task[1].year: 2021\r\n"
                 "Tickwarden.task[2].text: inactive late\r\n"
                 "Tickwarden.task[2].active: false\r\n"
                 "Tickwarden.task[2].year: 2021\r\n"
                 "Tickwarden.task[2].month: 1\r\n"
                 "Tickwarden.task[2].day: 1\r\n"
                 "Tickwarden.task[2].hour: 20\r\n");
  readTaskFile(taskFile_, tasks_);
  ASSERT_EQ(tasks_.count(), 4);
  EXPECT_STREQ(tasks_.at(1).text(), "inactive early");
  EXPECT_STREQ(tasks_.at(2).text(), "active late");
  EXPECT_STREQ(tasks_.at(3).text(), "inactive late");
  EXPECT_EQ(tasks_.at(3).hour(), 20);

  // The book's load replaces its list with the file's tasks, as they stand in
  // the file, and keeps the selection and the scroll offset.
  environment().taskFilePath = taskFile_;
  TaskBook& book = taskBook();
  // Gives the book a task that can be selected and that load has to throw away, unlike
  // readTaskFile, which keeps what is there.
  book.add(Task(true, PopupWindow, CivilMinute{2021, 1, 1, 6, 0}, "already here", "", ""));
  book.select(0);
  book.scrollTo(2);
  book.load();
  ASSERT_EQ(book.tasks().count(), 3);
  EXPECT_STREQ(book.tasks().at(0).text(), "inactive early");
  EXPECT_STREQ(book.tasks().at(1).text(), "active late");
  EXPECT_STREQ(book.tasks().at(2).text(), "inactive late");
  // Selection and offset are kept as numbers, so index 0 now means "inactive early" and no longer
  // the task that was selected.
  EXPECT_EQ(book.selectedIndex(), 0);
  EXPECT_EQ(book.scrollOffset(), 2);

  int32_t selected = 0;
  // Ordering puts the active tasks first, earliest to latest (6:00, 12:00), and then the inactive
  // ones, latest to earliest (20:00, 8:00). This differs from the loaded order, which proves that
  // loading had not sorted.
  tasks_.orderTasks(selected);
  EXPECT_STREQ(tasks_.at(0).text(), "already here");
  EXPECT_STREQ(tasks_.at(1).text(), "active late");
  EXPECT_STREQ(tasks_.at(2).text(), "inactive late");
  EXPECT_STREQ(tasks_.at(3).text(), "inactive early");
}

TEST_F(TaskFile, DamagedCountOnDiskLoadsTheStoredTasksAndLeavesTheFileAsItIs) {
  const std::string file = taskFile_;
  // The count is a valid number, the largest of 32 bits, but far from the truth. Tasks 0 and 1 are
  // loaded and the search ends at the gap at index 2, so task 3 is left out. With the small count
  // of 4 in the earlier test, a task after a gap is still found.
  const std::string bytes =
      "Tickwarden.taskCount: 2147483647\r\n"
      "Tickwarden.task[0].text: first\r\n"
      "Tickwarden.task[0].hour: 7\r\n"
      "Tickwarden.task[1].type: 1\r\n"
      "Tickwarden.task[3].text: beyond a gap\r\n";
  writeFileBytes(file, bytes);
  readTaskFile(taskFile_, tasks_);
  ASSERT_TRUE(endOfMessageSettings());

  EXPECT_EQ(fieldsOf(tasks_),
            (std::vector<std::string>{"0|0|first|0|7|0|0|0||", "0|1||0|0|0|0|0||"}));
  const std::vector<MessageBoxCall>& boxes = fakeWorld().messageBoxes;
  ASSERT_EQ(boxes.size(), 1u);
  // Only the claim is compared here; the full wording is checked in the other tests.
  EXPECT_NE(boxes[0].text.find("claims 2147483647 tasks"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(fileBytesOrMissing(file), bytes);
}

TEST_F(TaskFile, RepeatRulesSurviveASaveAndALoadFromDisk) {
  // Five named rules, an empty one for no rule, and a free phrase, which must get a repeat key
  // like the others.
  const char* const rules[] = {"daily",  "weekdays", "weekly",           "monthly",
                               "yearly", "",         "every 2nd tuesday"};
  for (const char* rule : rules) {
    Task task(true, PopupWindow, CivilMinute{2031, 1, 31, 7, 30}, rule, "", "-p");
    // The constructor takes no rule, so it is set before the task goes into the list. The rule is
    // the task's text as well, which makes a mixed-up task easy to see in a failure.
    task.setRepeat(rule);
    tasks_.append(task);
  }
  const std::vector<std::string> saved = fieldsOf(tasks_);
  writeTaskFile(taskFile_, tasks_);
  ASSERT_TRUE(endOfMessageSettings());

  // Each rule right after its task's params; no key for the task without one.
  std::vector<std::string> expected = {"Tickwarden.taskCount:"};
  for (int i = 0; i < tasks_.count(); ++i) {
    for (const std::string& key : keysOfTask(i))
      expected.push_back(key);
    // rules[i] belongs to task i because the tasks were appended in the order of the array.
    if (*rules[i])
      expected.push_back("Tickwarden.task[" + std::to_string(i) + "].repeat:");
  }
  EXPECT_EQ(keysInFile(taskFile_), expected);

  readBackFromACopy();
  // storedFields adds the rule where there is one, so this comparison covers the rules too.
  EXPECT_EQ(fieldsOf(tasks_), saved);
  EXPECT_TRUE(fakeWorld().messageBoxes.empty());
}

TEST_F(TaskFile, ValuesThatAreNoNumberOrBooleanLoadAsDefaultsAndTheBoxListsTheFirstTen) {
  std::string bytes = "Tickwarden.taskCount: 12\r\n";
  // Task 0 has a bad active value and the other eleven a bad hour, written with the letter O,
  // which makes twelve bad values. "yes" is a valid boolean and must not be listed.
  for (int i = 0; i < 12; ++i) {
    bytes += taskKey(i, "active") + (i == 0 ? " ture" : " yes") + "\r\n";
    bytes += taskKey(i, "text") + " task " + std::to_string(i) + "\r\n";
    bytes += taskKey(i, "hour") + " " + (i == 0 ? "7" : "1O") + "\r\n";
  }
  writeFileBytes(taskFile_, bytes);
  readTaskFile(taskFile_, tasks_);
  ASSERT_TRUE(endOfMessageSettings());

  ASSERT_EQ(tasks_.count(), 12);
  // Only the bad field falls back to its default: task 0 keeps hour 7 although its active value
  // was refused, and task 11 stays active with hour 0.
  EXPECT_EQ(storedFields(tasks_.at(0)), "0|0|task 0|0|7|0|0|0||");
  EXPECT_EQ(storedFields(tasks_.at(11)), "1|0|task 11|0|0|0|0|0||");
  std::string listed =
      "Tickwarden.task[0].active: \"ture\" is not true or false; loaded as false. ";
  // Nine hours follow the one boolean to fill the ten listed places; the hours of tasks 10 and 11
  // are the "2 more values". Keys that are simply absent are not counted.
  for (int i = 1; i < 10; ++i) {
    listed += "Tickwarden.task[" + std::to_string(i) +
              "].hour: \"1O\" is not a whole number; loaded as 0. ";
  }
  const std::vector<MessageBoxCall>& boxes = fakeWorld().messageBoxes;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The task file " + taskFile_ +
                               " holds values that cannot be read; it is damaged. " + listed +
                               "2 more values cannot be read either; each is loaded as its "
                               "default. Loaded the 12 tasks it holds; the file is left as it is "
                               "until the next change.");
  // The defaults live in memory only; the misspelt values stay in the file for the user to
  // correct.
  EXPECT_EQ(fileBytesOrMissing(taskFile_), bytes);
}
