/*
 * Gives each test a fresh folder, environment paths that point into it, and drawing resources,
 * then takes the window and the folder away again. SetUp does not create the list window, so a
 * test can change settings or name a host or slit window before it calls createWindow. The helpers
 * then act on whatever window the list currently has.
 */
#include "list_window_fixture.h"

#include "book/task_book.h"
#include "plugin_environment.h"
#include "settings/settings_store.h"
#include "support/screenshot.h"
#include "ui/drawing_resources.h"
#include "windows/list_window.h"
#include "windows/list_window_state.h"

void ListWindowTest::SetUp() {
  // A box in these tests is a fault, unless a test expects one.
  fakeWorld().answerMessageBox = [](const MessageBoxCall& box) {
    ADD_FAILURE() << "unexpected message box: " << box.text;
    return IDOK;
  };
  folder_ = newTestFolder("listwindow");
  PluginEnvironment& env = environment();
  env.pluginDirectory = folder_;
  env.taskFilePath = folder_ + "Tickwarden.tsx";
  env.settingsFilePath = folder_ + "Tickwarden.rc";
  env.moduleInstance = GetModuleHandleA(nullptr);
  makeResources();
}

void ListWindowTest::TearDown() {
  // The window goes first, while the folder and the environment it may use are still there.
  destroyListWindow();
  // Writes still pending go to this test's folder before it is removed.
  endOfMessageSettings();
  removeTestFolder(folder_);
}

void ListWindowTest::createWindow() {
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_TRUE(createListWindow());
  pumpMessages();
}

int ListWindowTest::addTask(bool active, TaskType type, int hour, const char* text) {
  // Tasks differ in time by the hour alone, so the hour decides their order in time.
  return taskBook().add(Task(active, type, CivilMinute{2030, 6, 1, hour, 0}, text, "", ""));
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
  // The bitmap must be out of the device context before an icon is made from it.
  SelectObject(dc, previous);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  // An all-zero mask: every pixel of the icon is opaque.
  std::vector<BYTE> maskBits(static_cast<size_t>(size) * size / 8 + 16, 0);
  HBITMAP mask = CreateBitmap(size, size, 1, 1, maskBits.data());
  ICONINFO info{TRUE, 0, 0, mask, colorBitmap};
  // CreateIconIndirect copies both bitmaps, so they are deleted below while the slot keeps the
  // icon.
  drawingResources().typeIcons[type].reset(CreateIconIndirect(&info));
  DeleteObject(mask);
  DeleteObject(colorBitmap);
}

LRESULT ListWindowTest::send(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(window(), message, wParam, lParam);
}

HWND ListWindowTest::window() const {
  return listWindowHandle();
}
