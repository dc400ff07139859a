// The host calls of "@Tickwarden.task.add": one save for a task it adds, and
// none at all for a command it cannot read.
#include <string>
#include <vector>

#include "recording_fixture.h"
#include "support/task_keys.h"

namespace {

using AddCommandCalls = RecordingHostTest;

}  // namespace

TEST_F(AddCommandCalls, AnAddedTaskIsSavedOnceWithItsRule) {
  // The fixture's clock reads Saturday 2030-06-15 10:20.
  dispatch("@Tickwarden.task.add +5 daily popup Stretch");

  // Five minutes after 10:20 gives 10:25 on the same day. The old contents are deleted before the
  // count and the task are written, and program and params are written even though they are empty.
  // The exact list also rules out a second save.
  const std::vector<std::string> expected = {
      "DeleteSetting * ",
      "WriteInt Tickwarden.taskCount: 1",
      "WriteBool " + taskKey(0, "active") + " true",
      "WriteInt " + taskKey(0, "type") + " 0",
      "WriteString " + taskKey(0, "text") + " Stretch",
      "WriteInt " + taskKey(0, "minute") + " 25",
      "WriteInt " + taskKey(0, "hour") + " 10",
      "WriteInt " + taskKey(0, "day") + " 15",
      "WriteInt " + taskKey(0, "month") + " 6",
      "WriteInt " + taskKey(0, "year") + " 2030",
      "WriteString " + taskKey(0, "program") + " ",
      "WriteString " + taskKey(0, "params") + " ",
      "WriteString " + taskKey(0, "repeat") + " daily",
  };
  EXPECT_EQ(described(recordingHost().calls), expected);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(AddCommandCalls, AnUnreadableAddCallsTheHostNever) {
  setTasks({Task(false, PopupWindow, CivilMinute{2030, 1, 1, 8, 0}, "kept", "", "")});
  // The time given is the very minute the clock shows, which already counts as too late, so the
  // command is refused.
  dispatch("@Tickwarden.task.add 2030-06-15 10:20 popup now is too late");

  // The message after << is evaluated only on failure, so front() is never called on an empty
  // list.
  EXPECT_TRUE(recordingHost().calls.empty()) << describe(recordingHost().calls.front());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, "Tickwarden");
}
