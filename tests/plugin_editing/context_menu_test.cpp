/*
 * Each test loads tasks, selects an index, shows the context menu and compares the recorded menu
 * tree with expected rows. The fixture swaps two host functions: one ends the popup at once with
 * nothing chosen, the other keeps broadcast commands in a list. Three tests go further and hand a
 * recorded item's command to dispatch, so that the text the menu builds and the text the
 * dispatcher accepts are checked against each other. Tasks must be set before the selection and
 * the selection before showing, since the tree describes the state at the moment of the call. No
 * test reads a recorded tree after a later show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/task_book.h"
#include "commands/context_menu.h"
#include "menus/menus.h"
#include "plugin_editing/editing_fixture.h"

namespace {

// The list sits in static storage because recordBroadcast is a free function with no fixture to
// write into. It therefore outlives each test, and SetUp has to empty it.
std::vector<std::string>& broadcasts() {
  static std::vector<std::string> sent;
  return sent;
}

// Zero is also what TrackPopupMenu gives for a dismissed menu when asked to return the chosen
// command. The call comes back at once, so a test never waits for a mouse.
UINT cancelMenu(HMENU, POINT, HWND) {
  return 0;
}

// The text is copied into a std::string, so the pointer has to be good only during the call.
void recordBroadcast(const char* command) {
  broadcasts().push_back(command);
}

class ContextMenuTest : public EditingTest {
 protected:
  // The base fixture goes first and the two host functions are replaced after it, so every menu
  // shown by a test body meets the replacements.
  void SetUp() override {
    EditingTest::SetUp();
    broadcasts().clear();
    menuHost().trackPopup = cancelMenu;
    menuHost().broadcast = recordBroadcast;
  }
  // The host table is shared by the whole process. Without this assignment, the cancelling popup
  // and the recorder would stay in place for tests of other fixtures. The base is torn down last,
  // in the reverse of SetUp.
  void TearDown() override {
    menuHost() = realMenuHost();
    EditingTest::TearDown();
  }

  // Shows the menu and returns the record of it. If there is no record, the test fails but still
  // receives an empty one, so that callers can go on without a null check.
  const MenuRecord& show() {
    showContextMenu();
    const MenuRecord* menu = lastShownMenu();
    EXPECT_NE(menu, nullptr);
    // Static, because the function returns a reference and a plain local would be gone by then.
    static const MenuRecord none;
    return menu ? *menu : none;
  }
};

// One expected row of a menu. The command counts only for rows of kind Item; for number items,
// submenus and separators it is ignored, so the tests that care about a number item's command
// check it separately.
struct Expected {
  MenuEntryKind kind;
  const char* title;
  const char* command;
  bool checked;
};

// Compares a whole menu row by row, in order. The ASSERT on the count leaves this function only,
// not the calling test, and it keeps the loop from indexing past the end of the shorter list.
void expectEntries(const MenuRecord& menu, const std::vector<Expected>& expected) {
  SCOPED_TRACE(menu.title);
  ASSERT_EQ(menu.entries.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].title);
    const MenuEntryRecord& entry = menu.entries[i];
    EXPECT_EQ(entry.kind, expected[i].kind);
    EXPECT_EQ(entry.title, expected[i].title);
    // Decided by the recorded kind, not the expected one; a wrong kind has already failed two
    // lines above.
    if (entry.kind == MenuEntryKind::Item) {
      EXPECT_EQ(entry.command, expected[i].command);
    }
    EXPECT_EQ(entry.checked, expected[i].checked);
  }
}

// Returns the named submenu, or an empty record after adding a failure. Calls can thus be nested,
// as in Task and then Repeat: a missing outer menu gives one failure for each level instead of a
// crash. The reference points into the tree of the menu passed in and is good only as long as that
// tree.
const MenuRecord& submenu(const MenuRecord& menu, const char* title) {
  const MenuEntryRecord* entry = findMenuEntry(menu, title);
  static const MenuRecord none;
  if (!entry || entry->kind != MenuEntryKind::Submenu || !entry->submenu) {
    ADD_FAILURE() << "no submenu " << title << " in " << menu.title;
    return none;
  }
  return *entry->submenu;
}

const std::vector<Expected> kMainWithoutTask = {
    {MenuEntryKind::Item, "New Task", "@Tickwarden.task.new", false},
    {MenuEntryKind::Item, "Delete All", "@Tickwarden.task.delall", false},
    {MenuEntryKind::Separator, "", "", false},
    {MenuEntryKind::Submenu, "Settings", "", false},
    {MenuEntryKind::Item, "About", "@Tickwarden.about", false},
};

// With one task, 0 is the only index that names a task. The values -1, 1 and 4 lie before the
// list, just past its end and far past it, and all three must give the same menu, without "Task"
// and "Delete Task".
TEST_F(ContextMenuTest, WithoutATaskOnlyTheGeneralItems) {
  // No selection, and a selection left over from a longer task file.
  for (int selected : {-1, 1, 4}) {
    SCOPED_TRACE(selected);
    setTasks({makeTask(true, PopupWindow, 9, 30, 15, 6, 2030)});
    taskBook().select(selected);
    const MenuRecord& main = show();
    EXPECT_EQ(main.title, "Tickwarden");
    EXPECT_EQ(main.id, "Tickwarden_IDMain");
    expectEntries(main, kMainWithoutTask);
    // Settings does not depend on a task, so its four items must be there in each round.
    const MenuRecord& settings = submenu(main, "Settings");
    EXPECT_EQ(settings.id, "Tickwarden_IDSettings");
    expectEntries(settings,
                  {
                      {MenuEntryKind::Item, "read settings", "@Tickwarden.settings.read", false},
                      {MenuEntryKind::Item, "write settings", "@Tickwarden.settings.write", false},
                      {MenuEntryKind::Item, "edit settings", "@Tickwarden.settings.edit", false},
                      {MenuEntryKind::Item, "History", "@Tickwarden.history", false},
                  });
  }
}

// The two tasks differ in type, active state and time, so a menu built from index 0 would be
// noticed: it would check "logoff", leave "Active" unchecked and show hour 8 instead of 9.
TEST_F(ContextMenuTest, TaskMenuShowsTheSelectedTask) {
  setTasks(
      {makeTask(false, Logoff, 8, 0, 1, 1, 2031), makeTask(true, RunProgram, 9, 30, 15, 6, 2000)});
  taskBook().select(1);
  const MenuRecord& main = show();
  expectEntries(main, {
                          {MenuEntryKind::Item, "New Task", "@Tickwarden.task.new", false},
                          {MenuEntryKind::Submenu, "Task", "", false},
                          {MenuEntryKind::Item, "Delete Task", "@Tickwarden.task.delete", false},
                          {MenuEntryKind::Item, "Delete All", "@Tickwarden.task.delall", false},
                          {MenuEntryKind::Separator, "", "", false},
                          {MenuEntryKind::Submenu, "Settings", "", false},
                          {MenuEntryKind::Item, "About", "@Tickwarden.about", false},
                      });

  const MenuRecord& task = submenu(main, "Task");
  EXPECT_EQ(task.id, "Tickwarden_IDTask");
  // The title has a doubled ampersand because a Win32 menu takes a single one as the mark of a
  // shortcut letter. The commands under it keep the single one, as in "time&date.hour".
  expectEntries(task, {
                          {MenuEntryKind::Item, "Edit...", "@Tickwarden.task.edit", false},
                          {MenuEntryKind::Item, "Active", "@Tickwarden.task.active", true},
                          {MenuEntryKind::Submenu, "Type", "", false},
                          {MenuEntryKind::Submenu, "Time && Date", "", false},
                          {MenuEntryKind::Submenu, "Repeat", "", false},
                          {MenuEntryKind::Inactive, "Undo", "", false},
                      });

  const MenuRecord& types = submenu(task, "Type");
  EXPECT_EQ(types.id, "Tickwarden_IDType");
  // The digit at the end of each command is the type it sets; RunProgram is 1, so the second row
  // alone is checked.
  expectEntries(types, {
                           {MenuEntryKind::Item, "popup window", "@Tickwarden.task.type.0", false},
                           {MenuEntryKind::Item, "run program", "@Tickwarden.task.type.1", true},
                           {MenuEntryKind::Item, "logoff", "@Tickwarden.task.type.2", false},
                           {MenuEntryKind::Item, "restart", "@Tickwarden.task.type.3", false},
                           {MenuEntryKind::Item, "suspend", "@Tickwarden.task.type.4", false},
                           {MenuEntryKind::Item, "shutdown", "@Tickwarden.task.type.5", false},
                       });

  const MenuRecord& time = submenu(task, "Time && Date");
  EXPECT_EQ(time.id, "Tickwarden_IDTime");
  // Number items carry a value and a range, which Expected has no room for, so they are compared
  // by hand below. Day and month start at 0, not 1, and the year 2000 sits exactly on its minimum.
  // Each title is also the last part of its command.
  const struct {
    const char* title;
    int value;
    int minimum;
    int maximum;
  } numbers[] = {
      {"hour", 9, 0, 23},  {"minute", 30, 0, 59},      {"day", 15, 0, 31},
      {"month", 6, 0, 12}, {"year", 2000, 2000, 2100},
  };
  // Guards the fixed loop to 5, which indexes the entries directly.
  ASSERT_EQ(time.entries.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(numbers[i].title);
    const MenuEntryRecord& entry = time.entries[i];
    EXPECT_EQ(entry.kind, MenuEntryKind::NumberItem);
    EXPECT_EQ(entry.title, numbers[i].title);
    EXPECT_EQ(entry.command, std::string("@Tickwarden.task.time&date.") + numbers[i].title);
    EXPECT_EQ(entry.value, numbers[i].value);
    EXPECT_EQ(entry.minimum, numbers[i].minimum);
    EXPECT_EQ(entry.maximum, numbers[i].maximum);
  }
}

// Type 9 is outside the items 0 to 5. None of them may be checked, and in particular the first may
// not serve as a fallback.
TEST_F(ContextMenuTest, UnknownTypeAndInactiveTaskCarryNoCheckMarks) {
  setTasks({makeTask(false, 9, 7, 0, 1, 1, 1999)});
  taskBook().select(0);
  const MenuRecord& task = submenu(show(), "Task");
  EXPECT_FALSE(findMenuEntry(task, "Active")->checked);
  // The loop may run over the result directly, since submenu returns a reference into the recorded
  // tree and not a temporary.
  for (const MenuEntryRecord& entry : submenu(task, "Type").entries)
    EXPECT_FALSE(entry.checked) << entry.title;
  // Values outside the item's range are shown as they are.
  EXPECT_EQ(findMenuEntry(submenu(task, "Time && Date"), "year")->value, 1999);
}

// The command is taken from the recorded item rather than written out here, so a change to the
// menu's text or to the dispatcher's parsing alone makes this fail.
TEST_F(ContextMenuTest, ChoosingShutdownSetsTheTypeThroughTheDispatcher) {
  setTasks({makeTask(false, PopupWindow, 7, 0, 1, 1, 2030)});
  taskBook().select(0);
  const MenuRecord& types = submenu(submenu(show(), "Task"), "Type");
  const MenuEntryRecord* shutdown = findMenuEntry(types, "shutdown");
  ASSERT_NE(shutdown, nullptr);
  dispatch(shutdown->command);
  EXPECT_EQ(selectedTask().type(), Shutdown);
}

TEST_F(ContextMenuTest, RepeatMenuChecksTheTaskRuleAndSetsOneThroughTheDispatcher) {
  struct Case {
    const char* word;
    const char* checked;  // "-": an unknown word, like an unknown type, checks no item
  };
  const Case cases[] = {
      {"", "none"}, {"weekdays", "weekdays"}, {"yearly", "yearly"}, {"fortnightly", "-"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    Task task = makeTask(true, PopupWindow, 7, 30, 21, 7, 2031);
    task.setRepeat(c.word);
    setTasks({task});
    taskBook().select(0);
    const MenuRecord& repeat = submenu(submenu(show(), "Task"), "Repeat");
    EXPECT_EQ(repeat.id, "Tickwarden_IDRepeat");
    std::vector<Expected> expected;
    // This list must be complete before the next loop. The expected rows keep c_str() pointers
    // into its strings, and a later push_back could move them and leave those pointers dangling.
    std::vector<std::string> commands;
    const char* const words[] = {"none", "daily", "weekdays", "weekly", "monthly", "yearly"};
    for (const char* word : words)
      commands.push_back(std::string("@Tickwarden.task.repeat ") + word);
    for (size_t i = 0; i < commands.size(); ++i)
      expected.push_back(
          {MenuEntryKind::Item, words[i], commands[i].c_str(), std::string(words[i]) == c.checked});
    // The items that came later, none of them the rule of these tasks.
    expected.push_back({MenuEntryKind::Item, "hourly", "@Tickwarden.task.repeat hourly", false});
    for (const char* title : {"every N days", "every N weeks", "every N months"})
      expected.push_back({MenuEntryKind::NumberItem, title, "", false});
    expected.push_back(
        {MenuEntryKind::Item, "last day", "@Tickwarden.task.repeat last day", false});
    expectEntries(repeat, expected);
  }
  // The last row's task, with its unknown word "fortnightly", is still selected, so this also
  // shows that a menu choice replaces a rule that matches no item.
  dispatch(findMenuEntry(submenu(submenu(show(), "Task"), "Repeat"), "monthly")->command);
  EXPECT_STREQ(selectedTask().repeat(), "monthly");
}

// Follows a rule through the three places where the menu can show it: a checked fixed item, a
// checked item right after a number item, and a last item with the rule's full text.
TEST_F(ContextMenuTest, RepeatMenuShowsEachKindOfRuleAndItsNumberItemsSetOne) {
  struct Case {
    const char* rule;
    const char* checked;      // the item of the first seven, "" for none of them
    int days, weeks, months;  // the number items' values
    const char* own;          // the checked item after the rule's number item, "" for none
    const char* last;         // a last item that names the rule, "" for none
  };
  // A number item shows 2 unless the rule counts in its unit: "every 3 weeks" gives 2, 3, 2 and
  // the extra item "every N weeks: 3". An end date or a list of times adds the full text as well,
  // so "every 4 days until 2031-12-31" appears twice. "every 0 days" is below the minimum of 1 and
  // appears nowhere.
  const Case cases[] = {
      {"hourly", "hourly", 2, 2, 2, "", ""},
      {"every 3 weeks", "", 2, 3, 2, "every N weeks: 3", ""},
      {"every 2 weeks", "", 2, 2, 2, "every N weeks: 2", ""},
      {"every day", "", 1, 2, 2, "every N days: 1", ""},
      {"every 1 day", "", 1, 2, 2, "every N days: 1", ""},
      {"every 999 months", "", 2, 2, 999, "every N months: 999", ""},
      {"every 45 minutes", "", 2, 2, 2, "", "every 45 minutes"},
      {"every 2 years", "", 2, 2, 2, "", "every 2 years"},
      {"mon,wed,fri", "", 2, 2, 2, "", "mon,wed,fri"},
      {"every 4 days until 2031-12-31", "", 4, 2, 2, "every N days: 4",
       "every 4 days until 2031-12-31"},
      {"daily until 2031-12-31", "", 2, 2, 2, "", "daily until 2031-12-31"},
      {"every 0 days", "", 2, 2, 2, "", ""},
      {"last day", "", 2, 2, 2, "", ""},
      {"last day until 2031-12-31", "", 2, 2, 2, "", "last day until 2031-12-31"},
      {"first mon", "", 2, 2, 2, "", "first mon"},
      {"daily at 08:00,20:00", "", 2, 2, 2, "", "daily at 08:00,20:00"},
      {"every 2 days at 08:00", "", 2, 2, 2, "every N days: 2", "every 2 days at 08:00"},
      {"every 45 minutes from 09:00 to 17:00", "", 2, 2, 2, "",
       "every 45 minutes from 09:00 to 17:00"},
      {"hourly 3 times", "", 2, 2, 2, "", "hourly 3 times"},
  };
  const char* const words[] = {"none",    "daily",  "weekdays", "weekly",
                               "monthly", "yearly", "hourly"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Task task = makeTask(true, PopupWindow, 7, 30, 21, 7, 2031);
    task.setRepeat(c.rule);
    setTasks({task});
    taskBook().select(0);
    const MenuRecord& repeat = submenu(submenu(show(), "Task"), "Repeat");
    std::vector<std::string> commands;
    for (const char* word : words)
      commands.push_back(std::string("@Tickwarden.task.repeat ") + word);
    std::vector<Expected> expected;
    for (size_t i = 0; i < commands.size(); ++i)
      expected.push_back(
          {MenuEntryKind::Item, words[i], commands[i].c_str(), std::string(words[i]) == c.checked});
    for (const char* title : {"every N days", "every N weeks", "every N months"}) {
      expected.push_back({MenuEntryKind::NumberItem, title, "", false});
      // rfind with position 0 can match only at the start, so this is a prefix test. "every N
      // weeks: 3" begins with "every N weeks:" and so is expected after that title and not after
      // the other two.
      if (std::string(c.own).rfind(std::string(title) + ":", 0) == 0)
        expected.push_back({MenuEntryKind::Item, c.own, "", true});
    }
    expected.push_back({MenuEntryKind::Item, "last day", "@Tickwarden.task.repeat last day",
                        std::string(c.rule) == "last day"});
    if (*c.last)
      expected.push_back({MenuEntryKind::Item, c.last, "", true});
    expectEntries(repeat, expected);
    // expectEntries skips the commands and values of number items, so they are checked here, with
    // the range 1 to 999 that all three share.
    const struct {
      const char* title;
      const char* command;
      int value;
    } numbers[] = {{"every N days", "@Tickwarden.task.repeat.days", c.days},
                   {"every N weeks", "@Tickwarden.task.repeat.weeks", c.weeks},
                   {"every N months", "@Tickwarden.task.repeat.months", c.months}};
    for (const auto& number : numbers) {
      const MenuEntryRecord* entry = findMenuEntry(repeat, number.title);
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->command, number.command);
      EXPECT_EQ(entry->value, number.value);
      EXPECT_EQ(entry->minimum, 1);
      EXPECT_EQ(entry->maximum, 999);
    }
  }
  // The menu is shown again for the last row's task, whose rule is "hourly 3 times".
  const MenuEntryRecord* weeks =
      findMenuEntry(submenu(submenu(show(), "Task"), "Repeat"), "every N weeks");
  ASSERT_NE(weeks, nullptr);
  // A number item's command ends at the keyword, and the number is added after a space. The new
  // rule replaces the old one whole: nothing of "3 times" is left in "every 6 weeks".
  dispatch(weeks->command + " 6");
  EXPECT_STREQ(selectedTask().repeat(), "every 6 weeks");
}

TEST_F(ContextMenuTest, ShowingTheMenuChangesNoSelection) {
  setTasks({makeTask(false, PopupWindow, 7, 0, 1, 1, 2030)});
  taskBook().select(0);
  show();
  EXPECT_EQ(taskBook().selectedIndex(), 0);
  EXPECT_TRUE(broadcasts().empty()) << "a cancelled menu broadcasts nothing";
  EXPECT_EQ(liveMenuCount(), 0u) << "the host owns and releases the shown tree";
}

}  // namespace
