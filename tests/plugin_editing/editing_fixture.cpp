#include "plugin_editing/editing_fixture.h"

#include "book/task_book.h"
#include "commands/command_dispatcher.h"
#include "host_api.h"
#include "plugin_environment.h"
#include "settings/settings_store.h"
#include "support/list_window_stand_in.h"
#include "ui/drawing_resources.h"
#include "windows/list_window_state.h"
#include "windows/task_window.h"

void EditingTest::SetUp() {
  folder_ = newTestFolder("tickwarden_editing");
  taskFile_ = folder_ + "Tickwarden.tsx";
  settingsFile_ = folder_ + "Tickwarden.rc";

  PluginEnvironment& env = environment();
  env.moduleInstance = GetModuleHandleA(nullptr);
  env.taskFilePath = taskFile_;
  env.settingsFilePath = settingsFile_;
  makeResources(kTitleHeight, kTitleHeight);
  DrawingResources& r = drawingResources();
  setSolidStyle(r.normalStyle, kNormalFill, kNormalText);
  setSolidStyle(r.selectedStyle, kSelectedFill, kSelectedText);
  r.normalFillBrush.reset(CreateSolidBrush(kNormalFill));

  listWindow_ = createListWindowStandIn(400, 400, 100, 60);
  ASSERT_NE(listWindow_, nullptr);
  ASSERT_TRUE(createTaskWindow());
}

void EditingTest::TearDown() {
  destroyTaskWindow();
  DestroyWindow(listWindow_);
  // Writes still pending go to this test's folder before it is removed.
  endOfMessageSettings();
  removeTestFolder(folder_);
}

void EditingTest::dispatch(const std::string& command) {
  dispatchCommand(listWindow_, command.c_str());
}

// Clearing the book also drops the selection, so a test that needs one calls select() after this.
void EditingTest::setTasks(const std::vector<Task>& tasks) {
  taskBook().clear();
  TaskList& list = taskBook().editTasks();
  for (const Task& task : tasks)
    list.append(task);
}

// Needs a selection, because the index goes to at() unchecked.
const Task& EditingTest::selectedTask() {
  const TaskBook& book = taskBook();
  return book.tasks().at(book.selectedIndex());
}

int EditingTest::savedTaskCount() const {
  return ReadInt(taskFile_.c_str(), "Tickwarden.taskCount:", -1);
}

void EditingTest::giveListAnImage() {
  listWindowState().image.reset(CreateBitmap(1, 1, 1, 1, nullptr));
}

bool EditingTest::listImageKept() const {
  return static_cast<bool>(listWindowState().image);
}

Task makeTask(bool active, int type, int hour, int minute, int day, int month, int year,
              const char* text) {
  // The arguments run from hour to year but CivilMinute starts with the year: 7, 30, 21, 7, 2031
  // becomes {2031, 7, 21, 7, 30}.
  return Task(active, static_cast<int16_t>(type), CivilMinute{year, month, day, hour, minute}, text,
              "", "");
}

bool isVisible(HWND window) {
  // Reads the window's own style bit. IsWindowVisible would also need its parents to be visible.
  return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

void setText(HWND window, const std::string& text) {
  SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void click(HWND button) {
  // SendMessageA returns after the window has handled the click, so the result can be checked at
  // once.
  SendMessageA(taskWindowControls().window, WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}
