#include "plugin_editing/editing_fixture.h"

#include <cstring>

#include "host/command_dispatcher.h"
#include "host_api.h"
#include "platform.h"
#include "plugin_state.h"
#include "windows/task_window.h"

namespace {

constexpr char kStandInClass[] = "EditingTestListWindow";

void setSolidStyle(StyleCopy& style, COLORREF fill, COLORREF text) {
  // A zeroed item is a solid fill without border in the host's layout.
  style.bytes.fill(0);
  std::memcpy(style.bytes.data() + kStyleFillColorOffset, &fill, sizeof fill);
  std::memcpy(style.bytes.data() + kStyleTextColorOffset, &text, sizeof text);
}

int WINAPI fakeMessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
  PlatformRecord& r = platformRecord();
  r.messageBoxes.push_back({owner, text ? text : "", caption ? caption : "", flags});
  return r.messageBoxAnswer;
}

HINSTANCE WINAPI fakeShellExecute(HWND owner, const char* verb, const char* file,
                                  const char* parameters, const char* directory, int show) {
  platformRecord().launches.push_back({owner, verb ? verb : "", file ? file : "",
                                       parameters ? parameters : "", directory != nullptr, show});
  return reinterpret_cast<HINSTANCE>(42);
}

void WINAPI fakeLocalTime(SYSTEMTIME* time) {
  *time = platformRecord().localTime;
}

BOOL WINAPI fakeOpenFileName(OPENFILENAMEA* request) {
  PlatformRecord& r = platformRecord();
  ++r.openDialogs;
  r.lastOpenRequest = *request;
  if (r.chosenFile.empty())
    return FALSE;
  lstrcpynA(request->lpstrFile, r.chosenFile.c_str(), static_cast<int>(request->nMaxFile));
  return TRUE;
}

std::string tempPath(const char* name) {
  char directory[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, directory);
  return std::string(directory) + name;
}

}  // namespace

PlatformRecord& platformRecord() {
  static PlatformRecord record;
  return record;
}

void EditingTest::SetUp() {
  pluginState() = PluginState{};
  platformRecord() = PlatformRecord{};
  platform().messageBox = fakeMessageBox;
  platform().shellExecute = fakeShellExecute;
  platform().getLocalTime = fakeLocalTime;
  platform().getOpenFileName = fakeOpenFileName;

  taskFile_ = tempPath("tickwarden_editing.tsx");
  settingsFile_ = tempPath("tickwarden_editing.rc");
  DeleteSetting(taskFile_.c_str(), "*");
  DeleteSetting(settingsFile_.c_str(), "*");

  PluginState& s = pluginState();
  s.moduleInstance = GetModuleHandleA(nullptr);
  s.taskFilePath = taskFile_;
  s.settingsFilePath = settingsFile_;
  s.titleHeight = kTitleHeight;
  s.rowHeight = kTitleHeight;
  setSolidStyle(s.normalStyle, kNormalFill, kNormalText);
  setSolidStyle(s.selectedStyle, kSelectedFill, kSelectedText);
  s.normalFillBrush.reset(CreateSolidBrush(kNormalFill));
  s.pluginFont.reset(
      CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma"));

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
  platform() = realPlatform();
  pluginState() = PluginState{};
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
