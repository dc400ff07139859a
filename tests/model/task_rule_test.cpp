// The rule a task carries: its stored word, what the word means, and the row
// placeholder that shows the word.
#include <gtest/gtest.h>

#include <string>

#include "model/rule_grammar.h"
#include "model/row_format.h"

namespace {

Task withRule(const char* word, const char* text = "Stretch") {
  Task task(true, PopupWindow, CivilMinute{2031, 7, 21, 7, 30}, text, "", "");
  task.setRepeat(word);
  return task;
}

}  // namespace

TEST(TaskRule, TheStoredWordAndWhatItMeans) {
  struct Case {
    const char* word;
    RepeatRule rule;
  };
  const Case cases[] = {
      {"", RepeatRule::None},
      {"daily", RepeatRule::Daily},
      {"weekdays", RepeatRule::Weekdays},
      {"weekly", RepeatRule::Weekly},
      {"monthly", RepeatRule::Monthly},
      {"yearly", RepeatRule::Yearly},
      // Unknown words are kept as they stand but act as no rule.
      {"fortnightly", RepeatRule::None},
      {"Daily", RepeatRule::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const Task task = withRule(c.word);
    EXPECT_STREQ(task.repeat(), c.word);
    EXPECT_EQ(taskRule(task), c.rule);
  }
  EXPECT_STREQ(Task(false, PopupWindow, CivilMinute{2030, 1, 1, 0, 0}, "", "", "").repeat(), "");
}

TEST(TaskRule, SettingARuleWritesItsWordAndNoneClearsIt) {
  Task task = withRule("fortnightly");
  task.setRepeat(repeatRuleName(RepeatRule::Monthly));
  EXPECT_STREQ(task.repeat(), "monthly");
  EXPECT_EQ(taskRule(task), RepeatRule::Monthly);
  const Task copy = task;
  task.setRepeat("");
  EXPECT_STREQ(task.repeat(), "");
  EXPECT_EQ(taskRule(task), RepeatRule::None);
  EXPECT_STREQ(copy.repeat(), "monthly") << "a copy keeps its own word";
  // A word never brings a line break into the task file.
  task.setRepeat("dai\r\nly");
  EXPECT_STREQ(task.repeat(), "dai  ly");
  task.setRepeat(nullptr);
  EXPECT_STREQ(task.repeat(), "");
}

TEST(TaskRule, RowPlaceholderShowsTheRuleAfterTheOtherNine) {
  struct Case {
    const char* format;
    Task task;
    const char* row;
  };
  const Case cases[] = {
      {"$h:$i $t ($e)", withRule("weekdays"), "07:30 Stretch (weekdays)"},
      {"$t ($e)", withRule(""), "Stretch ()"},
      // A word this version does not know is shown as it stands.
      {"$t ($e)", withRule("fortnightly"), "Stretch (fortnightly)"},
      {"$e $e", withRule("yearly"), "yearly $e"},
      // The text is put in first, so its own "$e" is the first one.
      {"$t|$e", withRule("daily", "at $e"), "at daily|$e"},
      // A format without "$e" shows a text holding it as it always did.
      {"$t", withRule("daily", "cost $e5"), "cost $e5"},
      {"$t $a", withRule("", "$e"), "$e active"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(formatRow(c.format, c.task), c.row);
  }
}
