// Null strings from the host and empty paths are defaulted or ignored.
#include <string>

#include "book/task_book.h"
#include "commands/command_dispatcher.h"
#include "plugin_environment.h"
#include "recording_fixture.h"
#include "storage/settings.h"
#include "ui/drawing_resources.h"
#include "windows/list_window.h"
#include "windows/list_window_state.h"

namespace {

using NullStrings = RecordingHostTest;

}  // namespace

TEST_F(NullStrings, NullReadStringResultsAreDefaulted) {
  // Makes string reads give null although the file holds "lost", so an empty text below comes from
  // the handling of null and not from a missing key.
  recordingHost().nullStrings = true;
  storeTaskFile({{"Tickwarden.taskCount:", "1"}, {"Tickwarden.task[0].text:", "lost"}});
  taskBook().load();
  // The count is not read as a string, so the task is still there and only its three strings fall
  // back to "".
  ASSERT_EQ(taskBook().tasks().count(), 1);
  const Task& task = taskBook().tasks().at(0);
  EXPECT_STREQ(task.text(), "");
  EXPECT_STREQ(task.program(), "");
  EXPECT_STREQ(task.params(), "");

  // Both values differ from the defaults, so format "$t" and the empty icons show that null was
  // replaced and that the stored text did not get through.
  recordingHost().files["C:\\recorded\\Tickwarden.rc"] = {{"Tickwarden.format:", "$h"},
                                                          {"Tickwarden.icons.run:", "run.ico"}};
  const PlacesAndIcons read = readSettings();
  EXPECT_EQ(currentSettings().format, "$t");
  for (const IconHandle& icon : read.typeIcons)
    EXPECT_FALSE(icon);
  EXPECT_TRUE(boxes().empty()) << "a null icon name is no icon, not a missing file";
}

TEST_F(NullStrings, EmptyTaskFilePathMakesNoHostCall) {
  setTasks({Task(true, PopupWindow, CivilMinute{2030, 4, 3, 1, 2}, "t", "", "")});
  environment().taskFilePath.clear();
  taskBook().saveAsItStands();
  // A save without a path does not count as one, and it leaves the list as it was.
  EXPECT_EQ(taskBook().saves(), 0u);
  EXPECT_EQ(taskBook().tasks().count(), 1);
  // A load replaces the list with the file's tasks: without a file, none.
  taskBook().load();
  EXPECT_TRUE(recordingHost().calls.empty());
  EXPECT_EQ(taskBook().tasks().count(), 0);

  // The two paths are checked separately, so the settings path has to be emptied as well before
  // the settings command can be tested.
  environment().settingsFilePath.clear();
  dispatch("@Tickwarden.settings.write");
  EXPECT_TRUE(recordingHost().calls.empty());
}

TEST_F(NullStrings, NullCommandIsIgnored) {
  setTasks({Task(true, PopupWindow, CivilMinute{2030, 4, 3, 1, 2}, "t", "", "")});
  // A one-pixel bitmap serves as a marker: a refresh drops the cached image, so finding it still
  // set at the end proves that none took place.
  listWindowState().image.reset(CreateBitmap(1, 1, 1, 1, nullptr));
  dispatchCommand(listWindow(), nullptr);
  // The list window's handler of the broadcast message with lParam 0.
  EXPECT_EQ(listWindowProc(listWindow(), kHostMsgBroadcast, 0, 0), 0);
  EXPECT_TRUE(recordingHost().calls.empty());
  EXPECT_TRUE(listWindowState().image) << "not even a refresh";
}
