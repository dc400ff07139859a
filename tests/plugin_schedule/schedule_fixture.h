// The scheduler and action tests: the fake platform, an empty task list, no
// selection, no windows, and a task file in a folder of the test's own.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "model/task.h"
#include "support/plugin_fixture.h"

class ScheduleTest : public PluginTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts a case afresh: every module's state, the fake world and a task file in
  // a new folder; returns the task file's path.
  std::string freshCase(bool autoDelete);

  std::string taskFile_;

 private:
  std::vector<std::string> folders_;
};

// An active task due at the given minute; the text names it.
Task taskDueAt(const SYSTEMTIME& when, const char* name, int type = RunProgram);

// The list as "text+" for an active task and "text-" for an inactive one, in
// list order; and the same as the task file holds it.
std::vector<std::string> taskStates();
std::vector<std::string> savedTaskStates(const std::string& file);

// From now on the given launch (the first is 1) delivers the command while it
// runs, as a message loop inside ShellExecute would: through the list window's
// guarded step. Every launch is recorded as always.
void deliverDuringLaunch(int launch, const std::string& command);

// From now on every program launch is recorded by the fake platform as
// always and answers with the given code (ShellExecute's: 32 or less for a
// program that did not start).
void answerLaunchesWith(int code);
