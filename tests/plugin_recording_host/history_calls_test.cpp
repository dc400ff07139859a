// The history is the plug-in's own file: a check that writes its lines makes
// the very host calls that it makes without them, and the host holds no
// file of it.
#include <string>
#include <vector>

#include "book/task_book.h"
#include "plugin_environment.h"
#include "recording_fixture.h"
#include "schedule/minute_scheduler.h"
#include "storage/task_history.h"
#include "support/file_bytes.h"

namespace {

using HistoryCalls = RecordingHostTest;

// The host calls of a check in which a program starts and a daily task
// moves on.
std::vector<std::string> callsOfACheck(HistoryCalls& test) {
  const CivilMinute now{2030, 6, 15, 10, 20};
  Task daily(true, PopupWindow, CivilMinute{2030, 6, 14, 8, 0}, "Stretch", "", "");
  daily.setRepeat("daily");
  test.setTasks({Task(true, RunProgram, now, "", "backup.exe", "-q"), daily});
  recordingHost().calls.clear();
  checkDueTasks(toSystemTime(wallMilliseconds(2030, 6, 15, 10, 20)));
  return described(recordingHost().calls);
}

}  // namespace

TEST_F(HistoryCalls, WrittenBesideTheHostsFilesNotThroughThem) {
  environment().pluginDirectory.clear();
  const std::vector<std::string> without = callsOfACheck(*this);
  ASSERT_FALSE(without.empty()) << "the check saves the task file";

  const std::string folder = newTestFolder("tickwarden_history_calls");
  environment().pluginDirectory = folder;
  EXPECT_EQ(callsOfACheck(*this), without);
  EXPECT_EQ(fileBytesOrMissing(folder + "Tickwarden.log"),
            "2030-06-15 10:20\trun\tstarted\tbackup.exe -q\r\n"
            "2030-06-15 10:20\tpopup\tmoved on to 2030-06-16 08:00\tStretch\r\n");
  for (const auto& [file, keys] : recordingHost().files)
    EXPECT_EQ(file.find("Tickwarden.log"), std::string::npos) << file;
  removeTestFolder(folder);
}
