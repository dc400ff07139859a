// The host writes each value to disk as it comes: once a save has made its
// first host call, nothing may fail half way, so nothing may allocate.
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "book/task_book.h"
#include "recording_fixture.h"

namespace {

bool watching = false;
int allocations = 0;

void* allocate(size_t size) {
  if (watching && !insideRecordingHost())
    ++allocations;
  if (void* memory = std::malloc(size ? size : 1))
    return memory;
  throw std::bad_alloc();
}

using Save = RecordingHostTest;

}  // namespace

void* operator new(size_t size) {
  return allocate(size);
}
void* operator new[](size_t size) {
  return allocate(size);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, size_t) noexcept {
  std::free(memory);
}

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
    watching = true;
  };

  allocations = 0;
  taskBook().saveAsItStands();
  watching = false;
  const int afterFirstCall = allocations;
  recordingHost().onCall = nullptr;
  EXPECT_EQ(hostCalls, 2 + 10 * 1200);
  EXPECT_EQ(afterFirstCall, 0);
  EXPECT_EQ(recordingHost().files[kTaskFile].size(), 1u + 10u * 1200u);

  // The check itself can see an allocation of the plug-in's code.
  watching = true;
  std::string* seen = new std::string(longText);
  watching = false;
  delete seen;
  EXPECT_GT(allocations, 0);
}
