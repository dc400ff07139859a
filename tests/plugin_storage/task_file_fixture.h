// A task file in a folder of its own for each test, and a task list to write
// to it and read from it, over a fresh plug-in state and the fake platform.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/task.h"
#include "model/task_list.h"
#include "support/file_bytes.h"
#include "support/plugin_fixture.h"

class TaskFileTest : public PluginTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Full path of a file in this test's folder.
  std::string pathOf(const std::string& name) const { return folder_ + name; }
  // Points the test at another task file.
  void useTaskFile(const std::string& path) { taskFile_ = path; }
  // Reads the list anew from a copy of the task file under another name, so
  // that it is parsed from disk, not served from the host's memory.
  void readBackFromACopy();

  std::string folder_;  // ends with a backslash
  std::string taskFile_;
  TaskList tasks_;
};

// The keys of a settings file ("name:"), in file order; comments and blank lines skipped.
std::vector<std::string> keysInFile(const std::string& path);

// The ten stored fields of a task, and its rule where it has one, for
// comparisons that leave out id and key.
std::string storedFields(const Task& task);
