/*
 * Plans the check of one fixed minute, Sunday 2031-07-20 12:00, and compares the lists of the plan
 * with short lines of text. Tasks that have passed are retired as of the minute before, or moved
 * on, and the tasks due at the checked minute are worked out from that result, so one task can
 * stand in both missed and due. The helpers look a task up by the index in the plan entry, so the
 * list must stay as it was planned until the comparison is done. Further tests plan a list of
 * kMaxTaskCount tasks and check retirements and task equality by themselves.
 */
#include "model/minute_plan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/civil_minute_print.h"

namespace {

using Lines = std::vector<std::string>;

// Sunday 2031-07-20 12:00.
const CivilMinute kChecked{2031, 7, 20, 12, 0};
// Missed tasks are retired as of this minute and not the checked one, so that their next
// occurrence can be the checked minute itself: a daily task missed on 19 July at 12:00 lands on 20
// July at 12:00 and is then due.
const CivilMinute kJustBefore{2031, 7, 20, 11, 59};

// A task named by its text; a run-program task runs NAME.exe.
Task task(const char* name, int type, const CivilMinute& when, const char* rule = "",
          bool active = true) {
  // Other types get an empty program; the name goes into the task's text for every type, which is
  // what the expected lines show.
  const std::string program = type == RunProgram ? std::string(name) + ".exe" : "";
  Task made(active, static_cast<int16_t>(type), when, name, program.c_str(), "");
  // A word that is no rule, such as fortnightly, can be given too; the plan then treats the task
  // as one without a rule.
  made.setRepeat(rule);
  return made;
}

// Appending keeps the order of the vector, so a task's place in a table is its index in the plan.
// The order also counts for the result: tasks due at the same minute can fire in list order.
TaskList listOf(const std::vector<Task>& tasks) {
  TaskList list;
  for (const Task& t : tasks)
    list.append(t);
  return list;
}

// Day first, with leading zeros, as in 21.07.2031 12:00, the form that the expected lines are
// written in.
std::string minuteText(const CivilMinute& m) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", m.day, m.month, m.year, m.hour,
                m.minute);
  return text;
}

std::string retirementText(const Retirement& retirement) {
  // Without a default a compiler can warn when a new End has no case here. The question mark is
  // reached only by a value that is none of the three, and it matches no expected line.
  switch (retirement.end) {
    case Retirement::End::MovesOn:
      return "on " + minuteText(retirement.next);
    case Retirement::End::Deactivated:
      return "inactive";
    case Retirement::End::Removed:
      return "removed";
  }
  return "?";
}

// "name: on 21.07.2031 09:00"; each names its task by its id and index.
Lines retirements(const TaskList& tasks, const std::vector<PlannedRetirement>& planned,
                  const CivilMinute& after) {
  Lines lines;
  for (const PlannedRetirement& r : planned) {
    // An entry carries both index and id, and both must name the same task. A wrong index would
    // otherwise show only where two tasks differ in their text.
    EXPECT_EQ(tasks.at(r.index).id(), r.id);
    // The caller passes the minute that the retirement was reckoned from: the one before the check
    // for missed tasks, the checked one for due tasks.
    EXPECT_EQ(r.after, after) << tasks.at(r.index).text();
    lines.push_back(tasks.at(r.index).text() + std::string(": ") + retirementText(r.retirement));
  }
  return lines;
}

// A move changes the minute only and fires nothing; that is why it has no retirement and is listed
// apart.
Lines moves(const TaskList& tasks, const std::vector<PlannedMove>& planned) {
  Lines lines;
  for (const PlannedMove& m : planned) {
    EXPECT_EQ(tasks.at(m.index).id(), m.id);
    lines.push_back(tasks.at(m.index).text() + std::string(": to ") + minuteText(m.to));
  }
  return lines;
}

// The task as the plan leaves it: "name at 21.07.2031 12:00", "name inactive"
// or "name removed".
std::string plannedText(const PlannedTask& planned) {
  const Task& t = planned.task;
  // Removal has to be asked first: applyRetirement leaves a removed task active, so the line below
  // would show it as still waiting at its old minute.
  if (planned.removed)
    return t.text() + std::string(" removed");
  return t.text() + (t.active() ? " at " + minuteText(t.when()) : std::string(" inactive"));
}

// The order of the plan is kept, so comparing the lines also checks the order in which the tasks
// act.
Lines acts(const std::vector<PlannedTask>& planned) {
  Lines lines;
  for (const PlannedTask& p : planned)
    lines.push_back(plannedText(p));
  return lines;
}

Lines reportLines(const std::vector<PlannedReport>& reports) {
  Lines lines;
  for (const PlannedReport& r : reports)
    lines.push_back(r.line.shown);
  return lines;
}

// Each kind of task once: due now, passed, repeating, asleep, of an unknown
// rule or type, with fields that name no minute.
std::vector<Task> everyKind() {
  // "later" is still to come and "asleep" is inactive, so neither may turn up in any list. Nor may
  // "hour 24", whose fields name no minute, or "odd type", which is not reported and has no rule
  // to move on by. "odd word" has passed: Skip leaves it alone for want of a rule, while Notify
  // and Fire report it like a one-shot task.
  return {
      task("later", PopupWindow, {2031, 7, 20, 13, 0}),
      task("now1", RunProgram, kChecked),
      task("once", PopupWindow, {2031, 7, 20, 9, 0}),
      task("daily", PopupWindow, {2031, 7, 18, 9, 0}, "daily"),
      task("dailyNow", RunProgram, {2031, 7, 19, 12, 0}, "daily"),
      task("asleep", RunProgram, kChecked, "", false),
      task("now2", PopupWindow, kChecked),
      task("odd word", PopupWindow, {2031, 7, 20, 9, 0}, "fortnightly"),
      task("hour 24", PopupWindow, {2031, 7, 19, 24, 0}, "daily"),
      task("odd type", 7, {2031, 7, 20, 11, 0}),
      task("off", Shutdown, {2031, 7, 20, 11, 30}),
  };
}

// A daily task missed yesterday that falls on the checked minute, a task due
// now, a one-shot task missed this morning, and a daily task of an unknown
// type (never reported, so moved on) that also falls on the checked minute.
std::vector<Task> dueAfterMissed() {
  // The list order M, A, L, U matters. M and L are missed and retired first, U is only moved on,
  // and M, A and U then all stand at the checked minute, so the order of firing shows how ties are
  // settled.
  return {
      task("M", RunProgram, {2031, 7, 19, 12, 0}, "daily"),
      task("A", RunProgram, kChecked),
      task("L", RunProgram, {2031, 7, 20, 9, 0}),
      task("U", 7, {2031, 7, 19, 12, 0}, "daily"),
  };
}

}  // namespace

TEST(MinutePlan, ChangesAndActsInTheOrderOfTheCheck) {
  // The next occurrence of a daily task that has just fired at the checked minute.
  const std::string tomorrowNoon = "21.07.2031 12:00";
  // The six lists stand in the order of the check: missed tasks retired, passed tasks moved on,
  // due tasks retired, then what runs late, what is reported and what fires on time.
  struct Case {
    const char* name;
    std::vector<Task> tasks;
    MissedTasksMode mode;
    bool autoDelete;
    Lines missed;
    Lines moves;
    Lines due;
    Lines lateLaunches;
    Lines reports;
    Lines onTime;
  };
  // In Fire mode a missed program runs late and is not reported, while a missed shutdown is
  // reported and not run. dailyNow was missed at 12:00 on 19 July, so its first retirement moves
  // it to 12:00 on the 20th, and its second, on firing there, to the 21st. Its late launch already
  // shows the 21st, because acts carry the task as the whole plan leaves it.
  const Case cases[] = {
      {"skip: passed repeating tasks move on, one of them to now",
       everyKind(),
       MissedTasksMode::Skip,
       false,
       {},
       {"daily: to 21.07.2031 09:00", "dailyNow: to 20.07.2031 12:00"},
       {"now1: inactive", "dailyNow: on " + tomorrowNoon, "now2: inactive"},
       {},
       {},
       {"now1 inactive", "dailyNow at " + tomorrowNoon, "now2 inactive"}},
      {"skip with autoDelete",
       everyKind(),
       MissedTasksMode::Skip,
       true,
       {},
       {"daily: to 21.07.2031 09:00", "dailyNow: to 20.07.2031 12:00"},
       {"now1: removed", "dailyNow: on " + tomorrowNoon, "now2: removed"},
       {},
       {},
       {"now1 removed", "dailyNow at " + tomorrowNoon, "now2 removed"}},
      {"notify: every missed task reported, oldest first",
       everyKind(),
       MissedTasksMode::Notify,
       false,
       {"daily: on 21.07.2031 09:00", "dailyNow: on 20.07.2031 12:00", "once: inactive",
        "odd word: inactive", "off: inactive"},
       {},
       {"now1: inactive", "dailyNow: on " + tomorrowNoon, "now2: inactive"},
       {},
       {"Missed at 09:00 on 18.07.2031: daily",
        "Missed at 12:00 on 19.07.2031: run program dailyNow.exe (not run late) - dailyNow",
        "Missed at 09:00 on 20.07.2031: once", "Missed at 09:00 on 20.07.2031: odd word",
        "Missed at 11:30 on 20.07.2031: shutdown (not run late) - off"},
       {"now1 inactive", "dailyNow at " + tomorrowNoon, "now2 inactive"}},
      {"fire with autoDelete: a rule is never removed, an unknown word is",
       everyKind(),
       MissedTasksMode::Fire,
       true,
       {"daily: on 21.07.2031 09:00", "dailyNow: on 20.07.2031 12:00", "once: removed",
        "odd word: removed", "off: removed"},
       {},
       {"now1: removed", "dailyNow: on " + tomorrowNoon, "now2: removed"},
       {"dailyNow at " + tomorrowNoon},
       {"Missed at 09:00 on 18.07.2031: daily", "Missed at 09:00 on 20.07.2031: once",
        "Missed at 09:00 on 20.07.2031: odd word",
        "Missed at 11:30 on 20.07.2031: shutdown (not run late) - off"},
       {"now1 removed", "dailyNow at " + tomorrowNoon, "now2 removed"}},
      // Ordered after the missed tasks, the task moved on later still has
      // the key of yesterday's minute: it fires first.
      {"fire: the task moved on to now fires before those ordered after it",
       dueAfterMissed(),
       MissedTasksMode::Fire,
       false,
       {"M: on 20.07.2031 12:00", "L: inactive"},
       {"U: to 20.07.2031 12:00"},
       {"U: on " + tomorrowNoon, "M: on " + tomorrowNoon, "A: inactive"},
       {"M at " + tomorrowNoon, "L inactive"},
       {},
       {"U at " + tomorrowNoon, "M at " + tomorrowNoon, "A inactive"}},
      {"skip: nothing is ordered before the tasks due fire, in list order",
       dueAfterMissed(),
       MissedTasksMode::Skip,
       false,
       {},
       {"M: to 20.07.2031 12:00", "U: to 20.07.2031 12:00"},
       {"M: on " + tomorrowNoon, "A: inactive", "U: on " + tomorrowNoon},
       {},
       {},
       {"M at " + tomorrowNoon, "A inactive", "U at " + tomorrowNoon}},
      {"nothing passed or due",
       {task("later", PopupWindow, {2031, 7, 20, 12, 1}, "daily"),
        task("asleep", PopupWindow, {2031, 7, 20, 9, 0}, "daily", false)},
       MissedTasksMode::Fire,
       true,
       {},
       {},
       {},
       {},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is const and serves both the plan and the lookups after it, so the indexes still
    // fit.
    const TaskList tasks = listOf(c.tasks);
    const MinutePlan plan = planMinute(tasks, kChecked, c.mode, c.autoDelete);
    EXPECT_EQ(retirements(tasks, plan.missed, kJustBefore), c.missed);
    EXPECT_EQ(moves(tasks, plan.moves), c.moves);
    EXPECT_EQ(retirements(tasks, plan.due, kChecked), c.due);
    EXPECT_EQ(acts(plan.lateLaunches), c.lateLaunches);
    EXPECT_EQ(reportLines(plan.reports), c.reports);
    EXPECT_EQ(acts(plan.onTime), c.onTime);
    // Reports and acts are not asked about: they arise from tasks that are missed or due, so a
    // plan without retirements and moves has none of them.
    EXPECT_EQ(plan.changesNothing(), c.missed.empty() && c.moves.empty() && c.due.empty());
  }
}

// Indexes such as 50000 and 99999 do not fit into 16 bits, so an index cut short on its way
// through the plan would name the wrong task here.
TEST(MinutePlan, AFullListIsPlannedByIndexAndId) {
  TaskList tasks;
  // The filling tasks all lie in 2032, after the check, and their days stop at 28 so that each
  // date exists in its month.
  for (int i = 0; i < kMaxTaskCount; ++i)
    tasks.append(
        task("ahead", RunProgram, {2032, 1 + i % 12, 1 + i % 28, i % 24, i % 60}, "daily"));
  // Three tasks are taken out of the crowd: 50000 missed yesterday with its daily rule, 99999 due
  // now, and 7 missed this morning with no rule.
  tasks.at(50000).moveTo({2031, 7, 19, 9, 0});
  tasks.at(99999).moveTo(kChecked);
  tasks.at(7).moveTo({2031, 7, 20, 8, 0});
  tasks.at(7).setRepeat("");

  const MinutePlan skipped = planMinute(tasks, kChecked, MissedTasksMode::Skip, false);
  ASSERT_EQ(skipped.moves.size(), 1u);
  EXPECT_EQ(skipped.moves[0].index, 50000);
  // 20 July 09:00 has passed by 12:00 as well, so the move from 19 July goes straight to the 21st.
  // Task 7 has no rule to move on by and Skip leaves it where it is.
  EXPECT_EQ(skipped.moves[0].to, (CivilMinute{2031, 7, 21, 9, 0}));
  ASSERT_EQ(skipped.due.size(), 1u);
  EXPECT_EQ(skipped.due[0].index, 99999);
  EXPECT_EQ(skipped.due[0].id, tasks.at(99999).id());
  EXPECT_TRUE(skipped.missed.empty());

  // Planned from the same list again: 50000 is still found missed, so the first plan did not carry
  // its moves out.
  const MinutePlan notified = planMinute(tasks, kChecked, MissedTasksMode::Notify, false);
  ASSERT_EQ(notified.missed.size(), 2u);
  // 50000 comes before 7 although its index is higher, since 19 July is older than 20 July.
  EXPECT_EQ(notified.missed[0].index, 50000) << "oldest first";
  EXPECT_EQ(notified.missed[1].index, 7);
  EXPECT_TRUE(notified.moves.empty());
  EXPECT_EQ(notified.reports.size(), 2u);
  ASSERT_EQ(notified.onTime.size(), 1u);
  EXPECT_EQ(notified.onTime[0].task.id(), tasks.at(99999).id());
}

TEST(Retirement, ARuleMovesOnAndOnlyATaskWithoutOneIsRemoved) {
  struct Case {
    Task task;
    bool autoDelete;
    std::string after;  // retirementText after 12:00
  };
  // "ends" has a rule with no occurrence left and becomes inactive even with autoDelete, whereas
  // the unknown word counts as no rule and is removed. A rule on a minute that does not exist,
  // hour 24, gives no next occurrence either.
  const Case cases[] = {
      {task("once", PopupWindow, kChecked), false, "inactive"},
      {task("once", PopupWindow, kChecked), true, "removed"},
      {task("daily", PopupWindow, kChecked, "daily"), true, "on 21.07.2031 12:00"},
      {task("ends", PopupWindow, kChecked, "daily until 2031-07-20"), true, "inactive"},
      {task("unknown", PopupWindow, kChecked, "fortnightly"), true, "removed"},
      {task("hour 24", PopupWindow, {2031, 7, 20, 24, 0}, "daily"), false, "inactive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.task.text() << ", autoDelete " << c.autoDelete);
    const Retirement retirement = retirementOf(c.task, kChecked, c.autoDelete);
    EXPECT_EQ(retirementText(retirement), c.after);
    // Worked on as a copy, so that the minute before the retirement is still there to compare
    // with.
    Task left = c.task;
    applyRetirement(left, retirement);
    // applyRetirement gets one task and not its list, so for Removed it leaves the task active and
    // untouched; taking it out is up to the holder of the list.
    EXPECT_EQ(left.active(), retirement.end == Retirement::End::MovesOn ||
                                 retirement.end == Retirement::End::Removed);
    EXPECT_EQ(left.when(),
              retirement.end == Retirement::End::MovesOn ? retirement.next : c.task.when());
  }
}

TEST(TaskEquality, OnlyTheSameIdAndFieldsAreEqual) {
  TaskList tasks;
  tasks.append(task("a", RunProgram, kChecked, "daily"));
  const Task& a = tasks.at(0);
  EXPECT_EQ(a, a);
  // Edits a fresh copy each time, so that exactly one field differs from a. The edits are lambdas
  // without captures, which convert to the plain function pointer.
  const auto changed = [&a](void (*edit)(Task&)) {
    Task copy = a;
    edit(copy);
    return copy;
  };
  // The id alone makes two tasks unequal, even when every field agrees.
  EXPECT_NE(a, changed([](Task& t) { t.setId(t.id() + 1); }));
  EXPECT_NE(a, changed([](Task& t) { t.setActive(false); }));
  EXPECT_NE(a, changed([](Task& t) { t.setType(PopupWindow); }));
  // The new value must differ from the one a has, or the check would fail for no reason: the
  // minute of kChecked is 0, so 1 is a change.
  EXPECT_NE(a, changed([](Task& t) { t.setMinute(1); }));
  EXPECT_NE(a, changed([](Task& t) { t.setText("b"); }));
  EXPECT_NE(a, changed([](Task& t) { t.setProgram("b.exe"); }));
  EXPECT_NE(a, changed([](Task& t) { t.setParams("-q"); }));
  EXPECT_NE(a, changed([](Task& t) { t.setRepeat("weekly"); }));
}
