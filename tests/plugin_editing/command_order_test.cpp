#include <gtest/gtest.h>

#include <string>

#include "book/task_book.h"
#include "host_api.h"
#include "plugin_editing/editing_fixture.h"

namespace {

using CommandOrderTest = EditingTest;

// A command of the area "task." goes on to the keywords that follow
// "@Tickwarden." directly, tested against the rest after "task.", once the
// list is ordered and saved; a task keyword that takes an argument owns the
// rest of the command, so that nothing after it runs.
TEST_F(CommandOrderTest, TaskCommandsReachTheGeneralKeywordsUnlessAnArgumentTookTheRest) {
  struct Case {
    const char* command;
    bool aboutShown;
  };
  const Case cases[] = {
      {"@Tickwarden.task.about", true},
      {"@Tickwarden.task.about the list", true},
      {"@Tickwarden.task.type.about", false},
      {"@Tickwarden.task.time&date.hour about", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    [&] {  // an ASSERT ends this row only
      // Out of display order: the active task belongs first.
      setTasks({makeTask(false, PopupWindow, 9, 0, 1, 1, 2030, "inactive"),
                makeTask(true, PopupWindow, 8, 0, 1, 1, 2030, "active")});
      DeleteSetting(taskFile_.c_str(), "*");
      fakeWorld().messageBoxes.clear();
      std::string firstWhenShown;
      int savedWhenShown = -2;
      fakeWorld().answerMessageBox = [&](const MessageBoxCall&) {
        firstWhenShown = taskBook().tasks().at(0).text();
        savedWhenShown = savedTaskCount();
        return IDOK;
      };

      dispatch(c.command);

      EXPECT_EQ(savedTaskCount(), 2);
      if (!c.aboutShown) {
        EXPECT_TRUE(fakeWorld().messageBoxes.empty());
        return;
      }
      ASSERT_EQ(fakeWorld().messageBoxes.size(), 1u);
      EXPECT_EQ(fakeWorld().messageBoxes[0].caption, "About");
      EXPECT_EQ(firstWhenShown, "active") << "the list was not ordered before the About box";
      EXPECT_EQ(savedWhenShown, 2) << "the list was not saved before the About box";
    }();
  }
}

}  // namespace
