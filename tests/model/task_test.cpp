#include <gtest/gtest.h>

#include "model/task.h"

TEST(Task, Smoke) {
  Task t(true, RunProgram, 9, 30, 15, 6, 2000, "a", "b", "c");
  EXPECT_STREQ(t.text(), "a");
}
