/*
 * Keeps one tally for the whole program, raised by allocateCounted while counting is on.
 */
#include "support/allocation_count.h"

#include <cstdlib>
#include <new>

namespace {

bool counting = false;
int count = 0;
bool (*leftOut)() = nullptr;

}  // namespace

void countAllocations(bool on) {
  counting = on;
}

void resetAllocationCount() {
  count = 0;
}

int allocationCount() {
  return count;
}

void leaveOutAllocationsWhile(bool (*condition)()) {
  leftOut = condition;
}

void* allocateCounted(std::size_t size) {
  if (counting && !(leftOut && leftOut()))
    ++count;
  // malloc(0) may return null, which would look like exhausted memory, so an empty request asks
  // for one byte.
  if (void* memory = std::malloc(size ? size : 1))
    return memory;
  throw std::bad_alloc();
}

void freeCounted(void* memory) noexcept {
  std::free(memory);
}
