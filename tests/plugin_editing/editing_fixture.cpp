#include "plugin_editing/editing_fixture.h"

#include "host_api.h"
#include "windows/command_dispatcher.h"
#include "plugin_state.h"
#include "settings/settings_store.h"
#include "windows/task_window.h"

namespace {

constexpr char kStandInClass[] = "EditingTestListWindow";

}  // namespace

void EditingTest::SetUp() {
  folder_ = newTestFolder("tickwarden_editing");
  taskFile_ = folder_ + "Tickwarden.tsx";
  settingsFile_ = folder_ + "Tickwarden.rc";

  PluginState& s = pluginState();
  s.moduleInstance = GetModuleHandleA(nullptr);
  s.taskFilePath = taskFile_;
  s.settingsFilePath = settingsFile_;
  makeResources(kTitleHeight, kTitleHeight);
  setSolidStyle(s.normalStyle, kNormalFill, kNormalText);
  setSolidStyle(s.selectedStyle, kSelectedFill, kSelectedText);
  s.normalFillBrush.reset(CreateSolidBrush(kNormalFill));

  WNDCLASSA standIn = {};
  standIn.lpfnWndProc = DefWindowProcA;
  standIn.hInstance = s.moduleInstance;
  standIn.lpszClassName = kStandInClass;
  RegisterClassA(&standIn);
  listWindow_ = CreateWindowExA(WS_EX_TOOLWINDOW, kStandInClass, "", WS_POPUP, 400, 400, 100, 60,
                                nullptr, nullptr, s.moduleInstance, nullptr);
  ASSERT_NE(listWindow_, nullptr);
  s.listWindow = listWindow_;
  ASSERT_TRUE(createTaskWindow());
}

void EditingTest::TearDown() {
  destroyTaskWindow();
  DestroyWindow(listWindow_);
  UnregisterClassA(kStandInClass, GetModuleHandleA(nullptr));
  // Writes still pending go to this test's folder before it is removed.
  endOfMessageSettings();
  removeTestFolder(folder_);
}

void EditingTest::dispatch(const std::string& command) {
  dispatchCommand(listWindow_, command.c_str());
}

void EditingTest::setTasks(const std::vector<Task>& tasks) {
  PluginState& s = pluginState();
  s.tasks.clear();
  for (const Task& task : tasks)
    s.tasks.append(task);
  s.selectedIndex = -1;
  s.scrollOffset = 0;
}

Task& EditingTest::selectedTask() {
  PluginState& s = pluginState();
  return s.tasks.at(s.selectedIndex);
}

int EditingTest::savedTaskCount() const {
  return ReadInt(taskFile_.c_str(), "Tickwarden.taskCount:", -1);
}

void EditingTest::giveListAnImage() {
  pluginState().listImage.reset(CreateBitmap(1, 1, 1, 1, nullptr));
}

bool EditingTest::listImageKept() const {
  return static_cast<bool>(pluginState().listImage);
}

Task makeTask(bool active, int type, int hour, int minute, int day, int month, int year,
              const char* text) {
  return Task(active, static_cast<int16_t>(type), hour, minute, day, month, year, text, "", "");
}

std::string windowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetWindowTextA(window, &text[0], length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

bool isVisible(HWND window) {
  return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

void setText(HWND window, const std::string& text) {
  SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void click(HWND button) {
  SendMessageA(pluginState().taskWindow, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}
