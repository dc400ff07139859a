/*
 * Builds and takes down the state that the recording-host tests share: the recording host, a fixed
 * wall clock, the plug-in environment and two windows. SetUp has to succeed before dispatch or
 * click is used, since both address windows that it creates. Storing a task file only fills the
 * host's copy, so a test must still load it, while setTasks goes to the list directly and writes
 * nothing.
 */
#include "recording_fixture.h"

#include "book/task_book.h"
#include "commands/command_dispatcher.h"
#include "plugin_environment.h"
#include "support/list_window_stand_in.h"
#include "windows/task_window.h"

void RecordingHostTest::SetUp() {
  recordingHost().reset();
  setWallClock(wallMilliseconds(2030, 6, 15, 10, 20));

  PluginEnvironment& s = environment();
  s.moduleInstance = GetModuleHandleA(nullptr);
  s.taskFilePath = kTaskFile;
  s.settingsFilePath = "C:\\recorded\\Tickwarden.rc";
  makeResources(16, 16);

  listWindow_ = createListWindowStandIn(0, 0, 100, 60);
  ASSERT_NE(listWindow_, nullptr);
  // Boxes are owned by the host window; any window tells whether they are.
  s.hostWindow = listWindow_;
  ASSERT_TRUE(createTaskWindow());
}

void RecordingHostTest::TearDown() {
  destroyTaskWindow();
  DestroyWindow(listWindow_);
  recordingHost().reset();
}

void RecordingHostTest::dispatch(const std::string& command) {
  dispatchCommand(listWindow_, command.c_str());
}

void RecordingHostTest::click(HWND button) {
  // SendMessageA returns after the window has handled the click, so a test can check the result on
  // the next line.
  SendMessageA(taskWindowControls().window, WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void RecordingHostTest::setTasks(const std::vector<Task>& tasks) {
  TaskBook& book = taskBook();
  book.clear();
  for (const Task& task : tasks)
    book.add(task);
  // An index of -1 stands for no selection, which is all that an empty list allows.
  book.select(tasks.empty() ? -1 : 0);
}

void RecordingHostTest::storeTaskFile(const RecordedFile& keys) {
  recordingHost().files[kTaskFile] = keys;
}

std::string describe(const HostCall& call) {
  // A null value is spelt out to keep it apart from an empty one, which leaves the line ending in
  // a space.
  return call.function + " " + call.key + " " + (call.nullValue ? "(null)" : call.value);
}

std::vector<std::string> described(const std::vector<HostCall>& calls) {
  std::vector<std::string> lines;
  for (const HostCall& call : calls)
    lines.push_back(describe(call));
  return lines;
}
