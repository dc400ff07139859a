// Null strings from the host and empty paths are defaulted or ignored.
#include <string>

#include "windows/command_dispatcher.h"
#include "plugin_state.h"
#include "recording_fixture.h"
#include "storage/settings.h"
#include "storage/task_file.h"
#include "windows/list_window.h"

namespace {

using NullStrings = RecordingHostTest;

}  // namespace

TEST_F(NullStrings, NullReadStringResultsAreDefaulted) {
  recordingHost().nullStrings = true;
  storeTaskFile({{"Tickwarden.taskCount:", "1"}, {"Tickwarden.task[0].text:", "lost"}});
  loadTasks();
  ASSERT_EQ(pluginState().tasks.count(), 1);
  const Task& task = pluginState().tasks.at(0);
  EXPECT_STREQ(task.text(), "");
  EXPECT_STREQ(task.program(), "");
  EXPECT_STREQ(task.params(), "");

  recordingHost().files["C:\\recorded\\Tickwarden.rc"] = {{"Tickwarden.format:", "$h"},
                                                          {"Tickwarden.icons.run:", "run.ico"}};
  readSettings();
  EXPECT_EQ(pluginState().settings.format, "$t");
  for (const IconHandle& icon : pluginState().typeIcons)
    EXPECT_FALSE(icon);
  EXPECT_TRUE(boxes().empty()) << "a null icon name is no icon, not a missing file";
}

TEST_F(NullStrings, EmptyTaskFilePathMakesNoHostCall) {
  setTasks({Task(true, PopupWindow, 1, 2, 3, 4, 2030, "t", "", "")});
  pluginState().taskFilePath.clear();
  saveTasks();
  loadTasks();
  EXPECT_TRUE(recordingHost().calls.empty());
  EXPECT_EQ(pluginState().tasks.count(), 1);

  pluginState().settingsFilePath.clear();
  dispatch("@Tickwarden.settings.write");
  EXPECT_TRUE(recordingHost().calls.empty());
}

TEST_F(NullStrings, NullCommandIsIgnored) {
  setTasks({Task(true, PopupWindow, 1, 2, 3, 4, 2030, "t", "", "")});
  pluginState().listImage.reset(CreateBitmap(1, 1, 1, 1, nullptr));
  dispatchCommand(listWindow(), nullptr);
  // The list window's handler of the broadcast message with lParam 0.
  EXPECT_EQ(listWindowProc(listWindow(), kHostMsgBroadcast, 0, 0), 0);
  EXPECT_TRUE(recordingHost().calls.empty());
  EXPECT_TRUE(pluginState().listImage) << "not even a refresh";
}
