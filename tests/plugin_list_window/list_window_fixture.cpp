#include "list_window_fixture.h"

#include <cstdio>

#include "platform.h"
#include "plugin_state.h"
#include "settings_store.h"
#include "support/screenshot.h"
#include "windows/list_window.h"

namespace {

LRESULT CALLBACK recorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= 10000 && message < 12000) {
    RecordedMessage record{message, wParam, lParam, {}};
    if (message == kHostMsgRegisterMessages)
      for (const DWORD* m = reinterpret_cast<const DWORD*>(lParam); *m; ++m)
        record.registered.push_back(*m);
    recordedMessages().push_back(record);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

std::string newTempFolder() {
  static int serial = 0;
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  char name[MAX_PATH];
  std::snprintf(name, sizeof name, "%slistwindow-%lu-%d\\", temp, GetCurrentProcessId(), ++serial);
  CreateDirectoryA(name, nullptr);
  return name;
}

int WINAPI noMessageBox(HWND, const char* text, const char*, UINT) {
  ADD_FAILURE() << "unexpected message box: " << text;
  return IDOK;
}

}  // namespace

std::vector<RecordedMessage>& recordedMessages() {
  static std::vector<RecordedMessage> messages;
  return messages;
}

HWND createRecorderWindow() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = recorderProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ListWindowTestRecorder";
    registered = RegisterClassA(&windowClass) != 0;
  }
  return CreateWindowExA(0, "ListWindowTestRecorder", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

void ListWindowTest::SetUp() {
  PluginState& s = pluginState();
  s = PluginState{};
  recordedMessages().clear();
  platform().messageBox = noMessageBox;
  folder_ = newTempFolder();
  s.pluginDirectory = folder_;
  s.taskFilePath = folder_ + "Tickwarden.tsx";
  s.settingsFilePath = folder_ + "Tickwarden.rc";
  s.moduleInstance = GetModuleHandleA(nullptr);
  // The real entry, as start-up looks it up.
  s.setLayeredWindowAttributes = &SetLayeredWindowAttributes;
  makeResources();
}

void ListWindowTest::TearDown() {
  destroyListWindow();
  PluginState& s = pluginState();
  DestroyWindow(s.hostWindow);
  DestroyWindow(s.slitWindow);
  s = PluginState{};
  platform() = realPlatform();
  // Writes still pending go to this test's folder before it is removed.
  endOfMessageSettings();
  DeleteFileA((folder_ + "Tickwarden.tsx").c_str());
  DeleteFileA((folder_ + "Tickwarden.rc").c_str());
  RemoveDirectoryA(folder_.c_str());
}

void ListWindowTest::createWindow() {
  ASSERT_TRUE(createListWindow());
  pumpMessages();
}

void ListWindowTest::makeResources(int rowHeight) {
  PluginState& s = pluginState();
  s.normalStyle.copyFrom(GetSettingPtr(1));
  s.selectedStyle.copyFrom(GetSettingPtr(5));
  s.pluginFont.reset(CreateStyleFont(GetSettingPtr(1)));
  s.seeThroughBrush.reset(s.settings.sctEnabled ? CreateSolidBrush(s.settings.sctColor) : nullptr);
  s.listBackgroundBrush.reset(CreateSolidBrush(s.settings.listBackgroundColor));
  s.normalFillBrush.reset(CreateSolidBrush(s.normalStyle.fillColor()));
  s.rowHeight = rowHeight;
}

int ListWindowTest::addTask(bool active, TaskType type, int hour, const char* text) {
  return pluginState().tasks.append(Task(active, type, hour, 0, 1, 6, 2030, text, "", ""));
}

void ListWindowTest::setTypeIcon(TaskType type, COLORREF color, int size) {
  HDC screen = GetDC(nullptr);
  HBITMAP colorBitmap = CreateCompatibleBitmap(screen, size, size);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ previous = SelectObject(dc, colorBitmap);
  HBRUSH brush = CreateSolidBrush(color);
  RECT all{0, 0, size, size};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, previous);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  // An all-zero mask: every pixel of the icon is opaque.
  std::vector<BYTE> maskBits(static_cast<size_t>(size) * size / 8 + 16, 0);
  HBITMAP mask = CreateBitmap(size, size, 1, 1, maskBits.data());
  ICONINFO info{TRUE, 0, 0, mask, colorBitmap};
  pluginState().typeIcons[type].reset(CreateIconIndirect(&info));
  DeleteObject(mask);
  DeleteObject(colorBitmap);
}

LRESULT ListWindowTest::send(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(window(), message, wParam, lParam);
}

HWND ListWindowTest::window() const {
  return pluginState().listWindow;
}
