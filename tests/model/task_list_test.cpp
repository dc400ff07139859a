/*
 * Checks a list that gives each appended task an id and a place, and that can be put in display
 * order: active tasks from the earliest on, then inactive ones from the latest back, with equal
 * times left as they stood. The caller keeps the selected index and passes it to orderTasks, which
 * rewrites it so that it still points at the same task. Ids outlast every move, so the tests use
 * them to follow tasks, and a slow, plain ordering serves as the reference for random lists.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/task_list.h"

namespace {

Task taskAt(bool active, int hour, int minute, const char* text = "") {
  // The date is the same for each of these tasks, so hour, minute and the active flag alone decide
  // their order.
  return Task(active, PopupWindow, CivilMinute{2021, 5, 10, hour, minute}, text, "", "");
}

std::vector<std::string> textsOf(const TaskList& list) {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < list.count(); ++i)
    texts.push_back(list.at(i).text());
  return texts;
}

// Every field of every task, one line per task.
std::vector<std::string> everyFieldOf(const TaskList& list) {
  std::vector<std::string> lines;
  for (int32_t i = 0; i < list.count(); ++i) {
    const Task& t = list.at(i);
    // The id is part of the line, so two tasks with otherwise equal values still give different
    // lines.
    lines.push_back(std::to_string(t.id()) + " " + std::to_string(t.timeKey()) + " " +
                    std::to_string(t.active()) + " " + std::to_string(t.type()) + " " + t.text() +
                    " " + t.program() + " " + t.params());
  }
  return lines;
}

std::vector<int32_t> idsOf(const std::vector<Task>& tasks) {
  std::vector<int32_t> ids;
  for (const Task& t : tasks)
    ids.push_back(t.id());
  return ids;
}

// The neighbour-exchange passes, written out plainly.
void orderByPasses(std::vector<Task>& tasks, int32_t& selectedIndex) {
  // The index loses its meaning once tasks move, so the id is noted first and looked up again at
  // the end. An index of -1 stands for no selection.
  int32_t selectedId = 0;
  if (selectedIndex != -1)
    selectedId = tasks[selectedIndex].id();
  bool exchanged = true;
  // The passes go on until one of them exchanges nothing, which means that every neighbouring pair
  // is in order.
  while (exchanged) {
    exchanged = false;
    // Adding 1 to the index, instead of subtracting 1 from the size, keeps the bound right for an
    // empty list, where the unsigned size would wrap around.
    for (size_t i = 0; i + 1 < tasks.size(); ++i) {
      const Task& a = tasks[i];
      const Task& b = tasks[i + 1];
      // An active task goes before an inactive one whatever the times are. Within a group the
      // comparison is strict, so equal keys are not exchanged: that keeps their order and also
      // lets the passes come to an end.
      bool exchange;
      if (!a.active() && b.active())
        exchange = true;
      else if (a.active() && !b.active())
        exchange = false;
      else if (a.active())
        exchange = a.orderKey() > b.orderKey();
      else
        exchange = a.orderKey() < b.orderKey();
      if (exchange) {
        // The two references name places and not tasks, so after the swap they show the exchanged
        // values. The decision has to be complete before this step.
        std::swap(tasks[i], tasks[i + 1]);
        exchanged = true;
      }
    }
  }
  if (selectedIndex == -1)
    return;
  for (size_t i = 0; i < tasks.size(); ++i) {
    if (tasks[i].id() == selectedId) {
      selectedIndex = static_cast<int32_t>(i);
      return;
    }
  }
}

}  // namespace

TEST(TaskList, AppendGivesIdsAndReturnsTheIndex) {
  TaskList list;
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.nextId(), 0);
  for (int n = 0; n < 3; ++n)
    EXPECT_EQ(list.append(taskAt(true, 9, n)), n);
  EXPECT_EQ(list.at(2).id(), 2);
  EXPECT_EQ(list.at(2).minute(), 2);
  // Clearing resets the places but not the ids: the next three tasks stand at 0 to 2 again and get
  // the ids 3 to 5, so an id noted earlier cannot hit a new task.
  list.clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.nextId(), 3);
  for (int n = 0; n < 3; ++n)
    EXPECT_EQ(list.append(taskAt(true, 9, n)), n);
  EXPECT_EQ(list.at(0).id(), 3);
  EXPECT_EQ(list.at(1).id(), 4);
  EXPECT_EQ(list.at(2).id(), 5);
  EXPECT_EQ(list.nextId(), 6);
}

TEST(TaskList, AppendStoresACopy) {
  TaskList list;
  Task t = taskAt(true, 9, 0, "first");
  list.append(t);
  t.setText("changed");
  EXPECT_STREQ(list.at(0).text(), "first");
  // The list hands out the stored task itself, so a change made through it stays, unlike the
  // change to the caller's copy above.
  list.at(0).setText("in place");
  EXPECT_STREQ(list.at(0).text(), "in place");
}

TEST(TaskList, AFullListRefusesTheNextTask) {
  TaskList list;
  const Task task = taskAt(true, 9, 0, "one of many");
  // The fatal assertion stops at the first wrong index instead of reporting each later one too.
  for (int32_t i = 0; i < kMaxTaskCount; ++i)
    ASSERT_EQ(list.append(task), i);
  EXPECT_TRUE(list.isFull());
  const int32_t nextId = list.nextId();
  // The refusal shows only in the returned -1. Neither the count nor the next id moves.
  EXPECT_EQ(list.append(taskAt(true, 9, 0, "one too many")), -1);
  EXPECT_EQ(list.count(), kMaxTaskCount);
  EXPECT_EQ(list.nextId(), nextId) << "a refused task takes no id";
  list.erase(0);
  EXPECT_FALSE(list.isFull());
  // One erased task makes room for exactly one more, which goes to the end and not into the place
  // that became free.
  EXPECT_EQ(list.append(task), kMaxTaskCount - 1);
}

TEST(TaskList, EraseClosesTheGap) {
  struct Case {
    int32_t index;
    std::vector<std::string> left;
  };
  // The first, the middle and the last place are erased in turn, and the tasks that remain keep
  // their order.
  const Case cases[] = {{0, {"B", "C"}}, {1, {"A", "C"}}, {2, {"A", "B"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    TaskList list;
    list.append(taskAt(true, 9, 0, "A"));
    list.append(taskAt(true, 9, 0, "B"));
    list.append(taskAt(true, 9, 0, "C"));
    list.erase(c.index);
    EXPECT_EQ(textsOf(list), c.left);
  }
}

TEST(TaskListOrder, EmptyAndSingleLists) {
  TaskList list;
  int32_t selected = -1;
  list.orderTasks(selected);
  EXPECT_EQ(selected, -1);
  // A single inactive task has no neighbour to be compared with and must keep both its place and
  // the selection.
  list.append(taskAt(false, 9, 0, "only"));
  selected = 0;
  list.orderTasks(selected);
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(textsOf(list), std::vector<std::string>{"only"});
}

TEST(TaskListOrder, ActiveEarliestFirstThenInactiveLatestFirst) {
  struct Row {
    bool active;
    int hour;
    const char* text;
  };
  struct Case {
    const char* name;
    std::vector<Row> rows;
    std::vector<std::string> order;
  };
  // In the rows with equal keys, x, y and z are appended apart from each other and must come out
  // in that same order, among the active tasks as well as among the inactive ones.
  const Case cases[] = {
      {"mixed", {{false, 10, "i10"}, {true, 12, "a12"}, {true, 9, "a09"}}, {"a09", "a12", "i10"}},
      {"inactive", {{false, 8, "i08"}, {false, 9, "i09"}}, {"i09", "i08"}},
      {"active", {{true, 9, "a09"}, {true, 8, "a08"}}, {"a08", "a09"}},
      {"equal keys stay in order",
       {{true, 9, "x"}, {false, 7, "i"}, {true, 9, "y"}, {true, 8, "a"}, {true, 9, "z"}},
       {"a", "x", "y", "z", "i"}},
      {"equal inactive keys stay in order",
       {{false, 9, "x"}, {false, 10, "b"}, {false, 9, "y"}, {true, 1, "a"}},
       {"a", "b", "x", "y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaskList list;
    for (const Row& r : c.rows)
      list.append(taskAt(r.active, r.hour, 0, r.text));
    int32_t selected = -1;
    list.orderTasks(selected);
    EXPECT_EQ(textsOf(list), c.order);
    EXPECT_EQ(selected, -1);
  }
}

TEST(TaskListOrder, EveryYearInOrderOutsideThe32BitKeyToo) {
  TaskList list;
  list.append(Task(true, PopupWindow, CivilMinute{2040, 1, 1, 9, 0}, "a-2040", "", ""));
  list.append(Task(false, PopupWindow, CivilMinute{2033, 1, 1, 9, 0}, "i-2033", "", ""));
  list.append(Task(true, PopupWindow, CivilMinute{2039, 6, 1, 9, 0}, "a-2039", "", ""));
  list.append(Task(false, PopupWindow, CivilMinute{2041, 1, 1, 9, 0}, "i-2041", "", ""));
  list.append(Task(true, PopupWindow, CivilMinute{2037, 1, 1, 9, 0}, "a-2037", "", ""));
  list.append(Task(true, PopupWindow, CivilMinute{1960, 1, 1, 9, 0}, "a-1960", "", ""));
  list.append(Task(true, PopupWindow, CivilMinute{2032, 1, 1, 9, 0}, "a-2032", "", ""));
  list.append(Task(false, PopupWindow, CivilMinute{1969, 12, 31, 23, 0}, "i-1969", "", ""));
  // Years outside the 32-bit range share the time key -1. Ordering by it would make 1960 and 2040
  // equal, so the order has to come from another key.
  ASSERT_EQ(list.at(0).timeKey(), -1);
  ASSERT_EQ(list.at(3).timeKey(), -1);
  // Index 2 is a-2039, which three active tasks precede in the end, so the index becomes 3.
  int32_t selected = 2;
  list.orderTasks(selected);
  EXPECT_EQ(textsOf(list), (std::vector<std::string>{"a-1960", "a-2032", "a-2037", "a-2039",
                                                     "a-2040", "i-2041", "i-2033", "i-1969"}));
  EXPECT_EQ(selected, 3) << "the selection follows a-2039";
}

TEST(TaskListOrder, FieldsOutOfRangeStandWhereTheyCarryTo) {
  // Hour 24 is the next day's 00:00, 31 June is 1 July, month 0 is the
  // December before, month 13 the January after; a carried minute equal to
  // a real one keeps its place in the list.
  TaskList list;
  list.append(Task(true, PopupWindow, CivilMinute{2041, 7, 1, 0, 30}, "Jul01-0030", "", ""));
  list.append(Task(true, PopupWindow, CivilMinute{2041, 6, 31, 0, 0}, "Jun31", "", ""));
  list.append(Task(true, PopupWindow, CivilMinute{2041, 6, 30, 24, 0}, "Jun30-24h", "", ""));
  list.append(Task(true, PopupWindow, CivilMinute{2041, 0, 15, 8, 0}, "month0", "", ""));
  list.append(Task(true, PopupWindow, CivilMinute{2040, 12, 15, 8, 0}, "Dec15", "", ""));
  list.append(Task(true, PopupWindow, CivilMinute{2041, 1, 1, 0, -1}, "minute-1", "", ""));
  list.append(Task(true, PopupWindow, CivilMinute{2040, 13, 1, 0, 0}, "month13", "", ""));
  int32_t selected = -1;
  list.orderTasks(selected);
  // month0 is 15 December 2040 at 08:00, the same minute as Dec15, and comes first because it was
  // appended first. minute-1 is 31 December at 23:59, one minute before month13. Both June tasks
  // carry to 1 July at 00:00, and so they stand before the 00:30 task that was appended ahead of
  // them.
  EXPECT_EQ(textsOf(list), (std::vector<std::string>{"month0", "Dec15", "minute-1", "month13",
                                                     "Jun31", "Jun30-24h", "Jul01-0030"}));
}

TEST(TaskListOrder, OrderKeyCarriesAsTheTimeKeyDoes) {
  // Within the 32-bit range both keys tell the same minute apart alike.
  const CivilMinute cases[][2] = {
      {{2021, 6, 31, 8, 0}, {2021, 7, 1, 8, 0}},   {{2021, 5, 10, 24, 0}, {2021, 5, 11, 0, 0}},
      {{2021, 0, 15, 8, 0}, {2020, 12, 15, 8, 0}}, {{2021, 14, 1, 8, 0}, {2022, 2, 1, 8, 0}},
      {{2021, 3, 0, 8, 0}, {2021, 2, 28, 8, 0}},   {{2020, 3, 1, 0, -60}, {2020, 2, 29, 23, 0}},
  };
  // In each pair the first date carries to the second: month 14 of 2021 is February 2022, day 0 of
  // March is 28 February, and 60 minutes before 1 March 2020 is 23:00 on the leap day.
  for (const auto& c : cases) {
    const Task odd(true, PopupWindow, c[0], "", "", "");
    const Task real(true, PopupWindow, c[1], "", "", "");
    SCOPED_TRACE(real.day());
    EXPECT_EQ(odd.timeKey(), real.timeKey());
    EXPECT_EQ(odd.orderKey(), real.orderKey());
  }
}

TEST(TaskListOrder, SelectionFollowsItsTask) {
  TaskList list;
  list.append(taskAt(true, 12, 0, "a12"));
  list.append(taskAt(true, 9, 0, "a09"));
  int32_t selected = 0;
  list.orderTasks(selected);
  EXPECT_EQ(textsOf(list), (std::vector<std::string>{"a09", "a12"}));
  EXPECT_EQ(selected, 1);

  TaskList three;
  three.append(taskAt(true, 8, 0, "A"));
  three.append(taskAt(false, 10, 0, "B"));
  three.append(taskAt(false, 9, 0, "C"));
  selected = 0;
  // The selected task turns inactive and has the earliest time of the three, so it drops from the
  // first place to the last, behind B at 10:00 and C at 09:00, and the selection has to go with
  // it.
  three.at(0).setActive(false);
  three.orderTasks(selected);
  EXPECT_EQ(textsOf(three), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(selected, 2);
}

TEST(TaskListOrder, IndexOutsideTheListIsLeftAlone) {
  TaskList list;
  list.append(taskAt(false, 9, 0, "i09"));
  list.append(taskAt(true, 9, 0, "a09"));
  // Two tasks have the places 0 and 1, so 2 names none. The list is still put in order, and the
  // index comes back unchanged.
  int32_t selected = 2;
  list.orderTasks(selected);
  EXPECT_EQ(textsOf(list), (std::vector<std::string>{"a09", "i09"}));
  EXPECT_EQ(selected, 2);
}

// The ordering moves whole tasks: each keeps its id, key, flags and strings
// at its new place, and the strings stay the task's own.
TEST(TaskListOrder, EachTaskMovesWhole) {
  TaskList list;
  list.append(Task(false, Logoff, CivilMinute{2031, 4, 3, 7, 5}, "late inactive", "a.exe", "-a"));
  list.append(
      Task(true, RunProgram, CivilMinute{2030, 6, 15, 9, 30}, "late active", "b.exe", "-b"));
  list.append(Task(true, Suspend, CivilMinute{2030, 6, 15, 8, 0}, "early active", "c.exe", "-c"));
  const std::vector<std::string> before = everyFieldOf(list);
  int32_t selected = 0;
  list.orderTasks(selected);
  // The active 08:00 task was appended last and comes first, then the active 09:30 one, and the
  // inactive one ends up last, which turns the list around.
  EXPECT_EQ(everyFieldOf(list), (std::vector<std::string>{before[2], before[1], before[0]}));
  EXPECT_EQ(selected, 2);
  // Writing to one task after the move must not show in another. If two tasks shared a string
  // after the ordering, the last check would find it changed.
  list.at(2).setText("renamed");
  EXPECT_STREQ(list.at(2).text(), "renamed");
  EXPECT_STREQ(list.at(0).text(), "early active");
}

TEST(TaskListOrder, MatchesNeighbourExchangePassesOnRandomLists) {
  // The fixed seed repeats the same random numbers in each run, so a failing round can be run
  // again.
  std::mt19937 random(20240611);
  for (int round = 0; round < 400; ++round) {
    const int size = std::uniform_int_distribution<int>(0, 40)(random);
    TaskList list;
    for (int i = 0; i < size; ++i) {
      const bool active = random() % 2;
      // Few distinct times give many equal keys; 1960 and 2050 lie outside
      // the 32-bit key.
      static const int years[] = {1960, 2021, 2021, 2021, 2050};
      // Three years with three hours give nine distinct times, so a list of up to 40 tasks is full
      // of ties, where a wrong order among equal keys would show.
      const int year = years[random() % 5];
      const int hour = static_cast<int>(random() % 3);
      list.append(Task(active, PopupWindow, CivilMinute{year, 1, 1, hour, 0}, "", "", ""));
    }
    // The copies are taken before the ordering and carry the ids given by the list, so both
    // methods start from the same tasks in the same order.
    std::vector<Task> expected;
    for (int32_t i = 0; i < list.count(); ++i)
      expected.push_back(list.at(i));
    // An empty list can only have no selection. Otherwise -1 is drawn along with the real places,
    // so both ways through the selection code are used.
    int32_t selected = size == 0 ? -1 : std::uniform_int_distribution<int>(-1, size - 1)(random);
    int32_t expectedSelected = selected;
    orderByPasses(expected, expectedSelected);
    list.orderTasks(selected);

    std::vector<Task> actual;
    for (int32_t i = 0; i < list.count(); ++i)
      actual.push_back(list.at(i));
    // Ids are compared and not times, because two tasks with equal times in the wrong order would
    // look right by time alone.
    ASSERT_EQ(idsOf(actual), idsOf(expected)) << "round " << round;
    ASSERT_EQ(selected, expectedSelected) << "round " << round;
  }
}
