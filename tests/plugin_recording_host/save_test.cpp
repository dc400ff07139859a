// The host writes each value to disk as it comes: once a save has made its
// first host call, nothing may fail half way, so nothing may allocate.
#include <string>
#include <vector>

#include "book/task_book.h"
#include "recording_fixture.h"
#include "support/allocation_count.h"

REPLACE_GLOBAL_NEW_WITH_COUNTING_NEW();

namespace {

using Save = RecordingHostTest;

}  // namespace

TEST_F(Save, NothingAllocatesOnceTheFirstHostCallIsMade) {
  // Strings longer than any short-string buffer, and indexes of many digits.
  const std::string longText(300, 't');
  std::vector<Task> tasks;
  for (int i = 0; i < 1200; ++i)
    tasks.emplace_back(i % 2 == 0, RunProgram, CivilMinute{2030, 6, 15, 9, 30}, longText.c_str(),
                       "C:\\Program Files\\Some Tool\\tool.exe", "--a-long-parameter-list");
  setTasks(tasks);
  recordingHost().record = false;
  int hostCalls = 0;
  recordingHost().onCall = [&](const HostCall&) {
    ++hostCalls;
    countAllocations(true);
  };

  leaveOutAllocationsWhile(insideRecordingHost);
  resetAllocationCount();
  taskBook().saveAsItStands();
  countAllocations(false);
  const int afterFirstCall = allocationCount();
  recordingHost().onCall = nullptr;
  EXPECT_EQ(hostCalls, 2 + 10 * 1200);
  EXPECT_EQ(afterFirstCall, 0);
  EXPECT_EQ(recordingHost().files[kTaskFile].size(), 1u + 10u * 1200u);

  // The check itself can see an allocation of the plug-in's code.
  countAllocations(true);
  std::string* seen = new std::string(longText);
  countAllocations(false);
  delete seen;
  leaveOutAllocationsWhile(nullptr);
  EXPECT_GT(allocationCount(), 0);
}
