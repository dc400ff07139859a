// Counts the allocations made through the global operator new and new[]
// while counting is on, for tests that check what a step allocates:
//
//   REPLACE_GLOBAL_NEW_WITH_COUNTING_NEW()   // once per program, at file scope
//   resetAllocationCount();
//   countAllocations(true);
//   step();
//   countAllocations(false);
//   EXPECT_EQ(allocationCount(), 0);
//
// The kit cannot hold the replacement itself: the linker takes a library's
// definition of operator new into every program that allocates, so only the
// programs that count write the macro.
#pragma once

#include <cstddef>

// Turns counting on or off; the count goes on from where it stood.
void countAllocations(bool on);
void resetAllocationCount();
int allocationCount();
// Allocations made while the condition holds are not counted (null: all are).
void leaveOutAllocationsWhile(bool (*condition)());

// The counting operators' work.
void* allocateCounted(std::size_t size);
void freeCounted(void* memory) noexcept;

#define REPLACE_GLOBAL_NEW_WITH_COUNTING_NEW()                 \
  void* operator new(std::size_t size) {                       \
    return allocateCounted(size);                              \
  }                                                            \
  void* operator new[](std::size_t size) {                     \
    return allocateCounted(size);                              \
  }                                                            \
  void operator delete(void* memory) noexcept {                \
    freeCounted(memory);                                       \
  }                                                            \
  void operator delete[](void* memory) noexcept {              \
    freeCounted(memory);                                       \
  }                                                            \
  void operator delete(void* memory, std::size_t) noexcept {   \
    freeCounted(memory);                                       \
  }                                                            \
  void operator delete[](void* memory, std::size_t) noexcept { \
    freeCounted(memory);                                       \
  }                                                            \
  static_assert(true, "")
