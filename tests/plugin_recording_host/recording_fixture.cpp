#include "recording_fixture.h"

#include "windows/command_dispatcher.h"
#include "platform.h"
#include "plugin_state.h"
#include "windows/task_window.h"

namespace {

constexpr char kListClass[] = "RecordingHostListWindow";

int WINAPI fakeMessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
  RecordingHostTest::boxes().push_back({owner, text ? text : "", caption ? caption : "", flags});
  return IDNO;
}

void WINAPI fakeLocalTime(SYSTEMTIME* time) {
  *time = SYSTEMTIME{};
  time->wYear = 2030;
  time->wMonth = 6;
  time->wDay = 15;
  time->wHour = 10;
  time->wMinute = 20;
}

BOOL WINAPI fakeOpenFileName(OPENFILENAMEA* request) {
  const std::string& chosen = RecordingHostTest::chosenFile();
  if (chosen.empty())
    return FALSE;
  lstrcpynA(request->lpstrFile, chosen.c_str(), static_cast<int>(request->nMaxFile));
  return TRUE;
}

}  // namespace

std::vector<ShownBox>& RecordingHostTest::boxes() {
  static std::vector<ShownBox> shown;
  return shown;
}

std::string& RecordingHostTest::chosenFile() {
  static std::string chosen;
  return chosen;
}

void RecordingHostTest::SetUp() {
  recordingHost().reset();
  boxes().clear();
  chosenFile().clear();
  pluginState() = PluginState{};
  platform().messageBox = fakeMessageBox;
  platform().getLocalTime = fakeLocalTime;
  platform().getOpenFileName = fakeOpenFileName;

  PluginState& s = pluginState();
  s.moduleInstance = GetModuleHandleA(nullptr);
  s.taskFilePath = kTaskFile;
  s.settingsFilePath = "C:\\recorded\\Tickwarden.rc";
  s.titleHeight = 16;
  s.rowHeight = 16;
  s.pluginFont.reset(CreateStyleFont(GetSettingPtr(1)));
  s.normalFillBrush.reset(CreateSolidBrush(RGB(0, 0, 0)));

  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = s.moduleInstance;
  windowClass.lpszClassName = kListClass;
  RegisterClassA(&windowClass);
  listWindow_ = CreateWindowExA(WS_EX_TOOLWINDOW, kListClass, "", WS_POPUP, 0, 0, 100, 60, nullptr,
                                nullptr, s.moduleInstance, nullptr);
  ASSERT_NE(listWindow_, nullptr);
  s.listWindow = listWindow_;
  // Boxes are owned by the host window; any window tells whether they are.
  s.hostWindow = listWindow_;
  ASSERT_TRUE(createTaskWindow());
}

void RecordingHostTest::TearDown() {
  destroyTaskWindow();
  DestroyWindow(listWindow_);
  UnregisterClassA(kListClass, GetModuleHandleA(nullptr));
  platform() = realPlatform();
  pluginState() = PluginState{};
  recordingHost().reset();
}

void RecordingHostTest::dispatch(const std::string& command) {
  dispatchCommand(listWindow_, command.c_str());
}

void RecordingHostTest::click(HWND button) {
  SendMessageA(pluginState().taskWindow, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

void RecordingHostTest::setTasks(const std::vector<Task>& tasks) {
  PluginState& s = pluginState();
  s.tasks.clear();
  for (const Task& task : tasks)
    s.tasks.append(task);
  s.selectedIndex = tasks.empty() ? -1 : 0;
}

void RecordingHostTest::storeTaskFile(const RecordedFile& keys) {
  recordingHost().files[kTaskFile] = keys;
}

std::string describe(const HostCall& call) {
  return call.function + " " + call.key + " " + (call.nullValue ? "(null)" : call.value);
}

std::vector<std::string> described(const std::vector<HostCall>& calls) {
  std::vector<std::string> lines;
  for (const HostCall& call : calls)
    lines.push_back(describe(call));
  return lines;
}
