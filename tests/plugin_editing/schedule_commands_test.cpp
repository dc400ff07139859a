// "@Tickwarden.task.add WHEN [RULE] TYPE REST" and "@Tickwarden.task.repeat
// RULE" as the dispatcher runs them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "book/task_book.h"
#include "model/task_list.h"
#include "plugin_editing/editing_fixture.h"
#include "support/error_box.h"
#include "plugin_environment.h"
#include "support/fake_platform.h"
#include "windows/task_window.h"

namespace {

using ScheduleCommands = EditingTest;

// Sunday 2031-07-20 11:22:30.
const int64_t kSunday = wallMilliseconds(2031, 7, 20, 11, 22, 30);

// Finds the first task with both this text and this program, or returns null. A "run" task has an
// empty text and is told apart by its program. The pointer leads into the list itself, so use it
// before the list changes again.
const Task* findTask(const std::string& text, const std::string& program = "") {
  const TaskList& tasks = taskBook().tasks();
  for (int i = 0; i < tasks.count(); ++i)
    if (tasks.at(i).text() == text && tasks.at(i).program() == program)
      return &tasks.at(i);
  return nullptr;
}

}  // namespace

TEST_F(ScheduleCommands, AddMakesTheActiveTaskAndLeavesSelectionAndWindowAlone) {
  struct Case {
    int64_t now;  // wall-clock milliseconds
    const char* command;
    int type;
    CivilMinute when;
    const char* text;
    const char* program;
    const char* params;
    const char* repeat;
  };
  // With the clock at 11:22:30 on Sunday the 20th, +25 gives 11:47 and drops the seconds. 09:15
  // has passed for that day, so the task falls on the 21st. 07:30 with "weekdays" falls on Monday
  // the 21st, and +1d keeps 11:22 on the next day.
  const Case cases[] = {
      {kSunday,
       "@Tickwarden.task.add +25 popup Tea is ready",
       PopupWindow,
       {2031, 7, 20, 11, 47},
       "Tea is ready",
       "",
       "",
       ""},
      {kSunday,
       "@Tickwarden.task.add 09:15 run \"C:\\Program Files\\Backup\\b.exe\" -q now",
       RunProgram,
       {2031, 7, 21, 9, 15},
       "",
       "C:\\Program Files\\Backup\\b.exe",
       "-q now",
       ""},
      {kSunday,
       "@Tickwarden.task.add 2031-12-24 18:00 popup Dinner",
       PopupWindow,
       {2031, 12, 24, 18, 0},
       "Dinner",
       "",
       "",
       ""},
      {kSunday,
       "@Tickwarden.task.add 07:30 weekdays popup Stand-up",
       PopupWindow,
       {2031, 7, 21, 7, 30},
       "Stand-up",
       "",
       "",
       "weekdays"},
      // The rest belongs to the task: no later keyword runs.
      {kSunday,
       "@Tickwarden.task.add +1d shutdown delete about",
       Shutdown,
       {2031, 7, 21, 11, 22},
       "delete about",
       "",
       "",
       ""},
      // Minutes are elapsed time: the hour that daylight saving skips is not counted.
      {wallMilliseconds(2031, 3, 30, 1, 50),
       "@Tickwarden.task.add +25 yearly logoff",
       Logoff,
       {2031, 3, 30, 3, 15},
       "",
       "",
       "",
       "yearly"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    [&] {  // an ASSERT ends this row only
      // Set for each row, because the last one starts at 01:50 in the night when the clocks go
      // forward: ten minutes reach 02:00, which the clock shows as 03:00, and the other fifteen
      // give 03:15.
      setWallClock(c.now);
      // An active task late in the list, selected, and shown in the window.
      setTasks({makeTask(true, Restart, 8, 0, 1, 1, 2032, "selected")});
      TaskBook& book = taskBook();
      const TaskWindowControls& w = taskWindowControls();
      book.select(0);
      fillTaskWindow();
      ShowWindow(w.window, SW_SHOWNOACTIVATE);
      // Read after the set-up, so that the difference below counts the saves of the command alone.
      const unsigned long saves = book.saves();
      // Placed right before the command, so that a missing image afterwards shows that the command
      // refreshed the list.
      giveListAnImage();

      dispatch(c.command);

      EXPECT_TRUE(fakeWorld().messageBoxes.empty());
      ASSERT_EQ(book.tasks().count(), 2);
      // The logoff row has neither text nor program. The search still finds the new task, because
      // the task from the set-up has the text "selected".
      const Task* added = findTask(c.text, c.program);
      ASSERT_NE(added, nullptr);
      EXPECT_TRUE(added->active());
      EXPECT_EQ(added->type(), c.type);
      EXPECT_EQ(added->when(), c.when);
      EXPECT_STREQ(added->params(), c.params);
      EXPECT_STREQ(added->repeat(), c.repeat);
      // Comparing addresses proves that the task found is the one in the first slot. The selected
      // task is due in 2032, later than the new task of each row.
      EXPECT_EQ(&book.tasks().at(0), added) << "ordered: the new task is due first";
      // The new task pushes the selected one from index 0 to 1, so the selected index has to move
      // with it.
      EXPECT_STREQ(selectedTask().text(), "selected") << "the selection stays on its task";
      EXPECT_TRUE(isVisible(w.window));
      // The selected task is due at 08:00 and no row adds one due in that hour, so "8" cannot come
      // from the new task.
      EXPECT_EQ(windowText(w.hourEdit), "8") << "the window still shows the selected task";
      EXPECT_EQ(book.saves(), saves + 1) << "saved once";
      EXPECT_EQ(savedTaskCount(), 2);
      EXPECT_FALSE(listImageKept());
      fakeWorld().messageBoxes.clear();
    }();
  }
}

TEST_F(ScheduleCommands, AddTakesTheRulesOfAMonthsDayAndOfACountAndStoresThem) {
  setWallClock(kSunday);
  setTasks({});
  // "last day" moves the given 21st to the 31st, and the double blank is stored as one.
  dispatch("@Tickwarden.task.add 2031-07-21 09:00 last  day popup Rent");
  // +1h from 11:22:30 gives 12:22, and "1 times" is stored in the singular as "1 time".
  dispatch("@Tickwarden.task.add +1h every 2 hours 1 times popup Drink");
  // The listed times are sorted and padded to two digits. 08:30 is not among them and Sunday is no
  // weekday, so the task starts on Monday at 09:00, the first listed time.
  dispatch("@Tickwarden.task.add 08:30 weekdays at 14:00,9:00 popup Stretch");
  EXPECT_TRUE(fakeWorld().messageBoxes.empty());
  const struct {
    const char* text;
    CivilMinute when;
    const char* repeat;
  } added[] = {
      {"Rent", {2031, 7, 31, 9, 0}, "last day"},
      {"Drink", {2031, 7, 20, 12, 22}, "every 2 hours 1 time"},
      {"Stretch", {2031, 7, 21, 9, 0}, "weekdays at 09:00,14:00"},
  };
  ASSERT_EQ(taskBook().tasks().count(), 3);
  for (const auto& a : added) {
    SCOPED_TRACE(a.text);
    const Task* task = findTask(a.text);
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(task->active());
    EXPECT_EQ(task->when(), a.when);
    EXPECT_STREQ(task->repeat(), a.repeat);
  }
  EXPECT_EQ(savedTaskCount(), 3);

  // A bad time inside the rule refuses the whole command: the box quotes the rule and then the
  // part that is wrong, and the count stays at three.
  dispatch("@Tickwarden.task.add +5 daily at 25:00 popup x");
  ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
  EXPECT_NE(fakeWorld().messageBoxes[0].text.find(
                "The rule \"daily at 25:00\" cannot be read: \"at 25:00\": a time is HH:MM from "
                "00:00 to 23:59."),
            std::string::npos)
      << fakeWorld().messageBoxes[0].text;
  EXPECT_EQ(taskBook().tasks().count(), 3);
  fakeWorld().messageBoxes.clear();
}

TEST_F(ScheduleCommands, AnUnreadableAddChangesNothingAndShowsOneBox) {
  struct Case {
    const char* command;
    const char* named;  // a word of the box's first sentence
  };
  // Each row fails at another part: an hour past 23, an offset without a number, an unknown type,
  // a day that February lacks, a date before the clock's, "run" without a program, and no
  // arguments, where the missing time is what gets named.
  const Case cases[] = {
      {"@Tickwarden.task.add 25:00 popup x", "time"},
      {"@Tickwarden.task.add +abc popup x", "time"},
      {"@Tickwarden.task.add +5 teleport x", "type"},
      {"@Tickwarden.task.add 2031-02-30 10:00 popup x", "date"},
      {"@Tickwarden.task.add 2020-01-01 10:00 popup x", "passed"},
      {"@Tickwarden.task.add 10:00 daily run", "program"},
      {"@Tickwarden.task.add", "time"},
  };
  setWallClock(kSunday);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    [&] {  // an ASSERT ends this row only
      // Out of display order, so that an ordering would show.
      setTasks({makeTask(false, PopupWindow, 8, 0, 1, 1, 2030, "inactive"),
                makeTask(true, PopupWindow, 9, 0, 1, 1, 2032, "active")});
      TaskBook& book = taskBook();
      book.select(1);
      // Boxes of the row before would spoil the count of one below.
      fakeWorld().messageBoxes.clear();
      const unsigned long saves = book.saves();
      giveListAnImage();

      dispatch(c.command);

      ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
      const MessageBoxCall& box = fakeWorld().messageBoxes[0];
      EXPECT_TRUE(isErrorBox(box, "Tickwarden", environment().hostWindow));
      const std::string shown = std::string("\n\n") + c.command;
      // Guards the subtraction in the next check: the sizes are unsigned, so a shorter text would
      // wrap to a huge start position and substr would throw.
      ASSERT_GT(box.text.size(), shown.size());
      EXPECT_EQ(box.text.substr(box.text.size() - shown.size()), shown) << box.text;
      // The search stops at the first line break, so the word has to stand in the explanation and
      // not in the repeated command.
      EXPECT_NE(box.text.substr(0, box.text.find('\n')).find(c.named), std::string::npos)
          << box.text;

      ASSERT_EQ(book.tasks().count(), 2);
      EXPECT_STREQ(book.tasks().at(0).text(), "inactive") << "not even ordered";
      // The selection was set to 1 above; an ordering would have put the active task first and
      // moved it.
      EXPECT_EQ(book.selectedIndex(), 1);
      EXPECT_EQ(book.saves(), saves);
      // setTasks fills the book without saving, so -1 shows that the refused command wrote no task
      // file.
      EXPECT_EQ(savedTaskCount(), -1);
      EXPECT_TRUE(listImageKept());
    }();
  }
}

TEST_F(ScheduleCommands, AddOnAFullListShowsOneBoxAndChangesNothing) {
  setWallClock(kSunday);
  // Fills the list to its limit with inactive tasks.
  std::vector<Task> full(static_cast<size_t>(kMaxTaskCount),
                         makeTask(false, PopupWindow, 8, 0, 1, 1, 2030));
  // An ordering would move this active task ahead of the inactive ones. Finding it still in the
  // last slot shows that the list was not even sorted.
  full.back() = makeTask(true, RunProgram, 9, 0, 1, 1, 2030, "active last");
  setTasks(full);
  TaskBook& book = taskBook();

  dispatch("@Tickwarden.task.add +5 popup one more");

  ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
  // This box names the limit and, unlike those for unreadable commands, does not repeat the
  // command.
  EXPECT_EQ(fakeWorld().messageBoxes[0].text,
            "The task list holds 100000 tasks, the most it may hold; no new task was made.");
  EXPECT_EQ(book.tasks().count(), kMaxTaskCount);
  EXPECT_STREQ(book.tasks().at(kMaxTaskCount - 1).text(), "active last");
  EXPECT_EQ(savedTaskCount(), -1);
}

TEST_F(ScheduleCommands, RepeatSetsTheSelectedTaskRuleAndOwnsTheRest) {
  struct Case {
    const char* before;
    const char* command;
    const char* after;
  };
  // Each row starts from another rule than it ends with, so the command has to replace the old
  // one; "none" empties it.
  const Case cases[] = {
      {"", "@Tickwarden.task.repeat daily", "daily"},
      {"daily", "@Tickwarden.task.repeat monthly", "monthly"},
      {"weekly", "@Tickwarden.task.repeat none", ""},
      {"every 2nd tuesday", "@Tickwarden.task.repeat yearly", "yearly"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    [&] {  // an ASSERT ends this row only
      Task task = makeTask(true, PopupWindow, 7, 30, 21, 7, 2031, "task");
      task.setRepeat(c.before);
      setTasks({task});
      taskBook().select(0);

      dispatch(c.command);

      ASSERT_EQ(taskBook().tasks().count(), 1);
      EXPECT_STREQ(selectedTask().repeat(), c.after);
      EXPECT_EQ(savedTaskCount(), 1);
    }();
  }
  // The loop does not clear the boxes, so one check covers the commands of the four rows.
  EXPECT_TRUE(fakeWorld().messageBoxes.empty());

  // Without a selection no task changes.
  setTasks({makeTask(true, PopupWindow, 7, 30, 21, 7, 2031, "task")});
  // setTasks has reset the selection and nothing selects again, so the command finds no task to
  // change.
  dispatch("@Tickwarden.task.repeat daily");
  EXPECT_STREQ(taskBook().tasks().at(0).repeat(), "");
}

// A word that names no rule is refused as an unreadable "task.add" is: one
// box names the rule and repeats the command, and nothing changes, not even
// the order of the list or the task file; nothing else of the command runs.
TEST_F(ScheduleCommands, RepeatWithAWordThatNamesNoRuleSaysSoAndChangesNothing) {
  struct Case {
    const char* command;
    const char* text;
  };
  // The tail that the four messages share; the rows hold just their first sentence.
  const char* const kRules =
      "The rules are none, daily, weekdays, weekly, monthly, yearly, hourly, every N minutes, "
      "hours, days, weeks, months or years (every minute to every year for N = 1), a list of "
      "weekdays such as mon,wed,fri, each of them optionally followed by until YYYY-MM-DD.";
  // Rule names are case-sensitive, so "Daily" is refused although "daily" is a rule. A command
  // without a word gets a sentence of its own, since there is nothing to quote.
  const Case cases[] = {
      {"@Tickwarden.task.repeat fortnightly", "The rule \"fortnightly\" cannot be read. "},
      {"@Tickwarden.task.repeat Daily", "The rule \"Daily\" cannot be read. "},
      {"@Tickwarden.task.repeat about", "The rule \"about\" cannot be read. "},
      {"@Tickwarden.task.repeat", "The rule is missing. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    fakeWorld().messageBoxes.clear();
    // Out of display order, so that an ordering would show.
    setTasks({makeTask(true, PopupWindow, 9, 0, 21, 7, 2031, "later"),
              makeTask(true, PopupWindow, 7, 30, 21, 7, 2031, "earlier")});
    // The rule is set before the saves are counted, so that this edit cannot be taken for one by
    // the command.
    taskBook().editTask(0).setRepeat("weekdays");
    taskBook().select(0);
    const unsigned long saves = taskBook().saves();

    dispatch(c.command);

    EXPECT_STREQ(taskBook().tasks().at(0).text(), "later");
    EXPECT_STREQ(taskBook().tasks().at(0).repeat(), "weekdays");
    EXPECT_EQ(taskBook().saves(), saves);
    // Compares the whole text: the sentence, the list of rules, a blank line and the command as it
    // was sent.
    EXPECT_TRUE(isOnlyErrorBox(fakeWorld().messageBoxes, "Tickwarden", environment().hostWindow,
                               std::string(c.text) + kRules + "\n\n" + c.command));
  }
}

// A weekday rule moves the selected task to its first listed day at or after
// its date, at the same time, as task.add places such a task.
TEST_F(ScheduleCommands, RepeatWithWeekdaysMovesTheTaskToItsFirstListedDay) {
  struct Case {
    const char* command;
    CivilMinute task;
    CivilMinute after;
  };
  const CivilMinute monday{2031, 7, 21, 7, 30};
  // From Monday the 21st, "tue,thu" moves the task to the 22nd and "mon,wed" leaves it, since its
  // own day counts. "weekdays" takes Saturday the 26th to Monday the 28th. The until date is
  // itself allowed, so "fri until 2031-07-25" lands on that Friday.
  const Case cases[] = {
      {"@Tickwarden.task.repeat tue,thu", monday, {2031, 7, 22, 7, 30}},
      {"@Tickwarden.task.repeat weekdays", {2031, 7, 26, 7, 30}, {2031, 7, 28, 7, 30}},
      {"@Tickwarden.task.repeat mon,wed", monday, monday},
      {"@Tickwarden.task.repeat fri until 2031-07-25", monday, {2031, 7, 25, 7, 30}},
  };
  setWallClock(kSunday);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Task task(true, PopupWindow, c.task, "task", "", "");
    // Due on Thursday the 24th, this task comes before the moved one in the rows that end on the
    // 28th and the 25th. There the selected task changes its place, and the selection must go with
    // it.
    setTasks({task, makeTask(true, PopupWindow, 8, 0, 24, 7, 2031, "thursday")});
    taskBook().select(0);

    dispatch(c.command);

    EXPECT_TRUE(fakeWorld().messageBoxes.empty());
    EXPECT_EQ(selectedTask().when(), c.after);
    EXPECT_STREQ(selectedTask().text(), "task") << "the selection follows its task";
  }
}

// A rule that falls on no day from the task's minute to its until date, or
// whose until date has passed, is refused with one box, and nothing changes.
TEST_F(ScheduleCommands, RepeatWithNoDayLeftBeforeItsUntilSaysSoAndChangesNothing) {
  struct Case {
    const char* command;
    const char* rule;
    CivilMinute task;
  };
  // From Monday the 21st the next Wednesday is the 23rd, one day after the until date. In the
  // second row the task's own date, 1 July, lies before the until date, but the clock stands on
  // the 20th and so the 19th has passed.
  const Case cases[] = {
      {"@Tickwarden.task.repeat wed until 2031-07-22",
       "wed until 2031-07-22",
       {2031, 7, 21, 7, 30}},
      {"@Tickwarden.task.repeat daily until 2031-07-19",
       "daily until 2031-07-19",
       {2031, 7, 1, 7, 30}},
  };
  setWallClock(kSunday);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    fakeWorld().messageBoxes.clear();
    Task task(true, PopupWindow, c.task, "task", "", "");
    // A rule that neither row asks for, so that a partly applied command would show.
    task.setRepeat("monthly");
    setTasks({task});
    taskBook().select(0);
    const unsigned long saves = taskBook().saves();

    dispatch(c.command);

    EXPECT_STREQ(selectedTask().repeat(), "monthly");
    // The minute is checked as well as the rule, because a weekday rule can also move the task.
    EXPECT_EQ(selectedTask().when(), c.task);
    EXPECT_EQ(taskBook().saves(), saves);
    EXPECT_TRUE(isOnlyErrorBox(fakeWorld().messageBoxes, "Tickwarden", environment().hostWindow,
                               std::string("The rule \"") + c.rule +
                                   "\" cannot be used: it falls on no day on or before its "
                                   "until date.\n\n" +
                                   c.command));
  }
}

TEST_F(ScheduleCommands, AddRefusesARuleWithNoDayBeforeItsUntil) {
  setWallClock(kSunday);
  setTasks({});
  // The date given is a Monday and the first Wednesday after it is the 23rd, past the until date.
  // task.add refuses this with the same words as task.repeat and makes no task, rather than one
  // without the rule.
  const char* const command = "@Tickwarden.task.add 2031-07-21 09:00 wed until 2031-07-22 popup x";
  dispatch(command);
  EXPECT_EQ(taskBook().tasks().count(), 0);
  EXPECT_TRUE(isOnlyErrorBox(fakeWorld().messageBoxes, "Tickwarden", environment().hostWindow,
                             std::string("The rule \"wed until 2031-07-22\" cannot be used: it "
                                         "falls on no day on or before its until date.\n\n") +
                                 command));
}
