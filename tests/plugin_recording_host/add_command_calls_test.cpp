// The host calls of "@Tickwarden.task.add": one save for a task it adds, and
// none at all for a command it cannot read.
#include <string>
#include <vector>

#include "recording_fixture.h"

namespace {

using AddCommandCalls = RecordingHostTest;

std::string key(const char* field) {
  return std::string("Tickwarden.task[0].") + field + ":";
}

}  // namespace

TEST_F(AddCommandCalls, AnAddedTaskIsSavedOnceWithItsRule) {
  // The fixture's clock reads Saturday 2030-06-15 10:20.
  dispatch("@Tickwarden.task.add +5 daily popup Stretch");

  const std::vector<std::string> expected = {
      "DeleteSetting * ",
      "WriteInt Tickwarden.taskCount: 1",
      "WriteBool " + key("active") + " true",
      "WriteInt " + key("type") + " 0",
      "WriteString " + key("text") + " Stretch",
      "WriteInt " + key("minute") + " 25",
      "WriteInt " + key("hour") + " 10",
      "WriteInt " + key("day") + " 15",
      "WriteInt " + key("month") + " 6",
      "WriteInt " + key("year") + " 2030",
      "WriteString " + key("program") + " ",
      "WriteString " + key("params") + " ",
      "WriteString " + key("repeat") + " daily",
  };
  EXPECT_EQ(described(recordingHost().calls), expected);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(AddCommandCalls, AnUnreadableAddCallsTheHostNever) {
  setTasks({Task(false, PopupWindow, CivilMinute{2030, 1, 1, 8, 0}, "kept", "", "")});
  dispatch("@Tickwarden.task.add 2030-06-15 10:20 popup now is too late");

  EXPECT_TRUE(recordingHost().calls.empty()) << describe(recordingHost().calls.front());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, "Tickwarden");
}
