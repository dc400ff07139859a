#include "windows/list_window.h"

#include <cstring>

#include "platform.h"
#include "plugin_state.h"
#include "storage/settings.h"
#include "storage/task_file.h"
#include "ui/styled_drawing.h"
#include "ui/window_class.h"
#include "windows/command_dispatcher.h"
#include "windows/context_menu.h"
#include "windows/entry_guard.h"
#include "windows/list_placement.h"
#include "windows/task_window.h"

namespace {

constexpr char kListWindowClass[] = "TickwardenClass";

// The host sends the list window these messages once it has been told them.
const DWORD kHostMessages[] = {kHostMsgReconfigure, kHostMsgBroadcast, 0};

// Sizing by the bottom right corner, following the mouse.
constexpr WPARAM kSizeBottomRight = SC_SIZE | WMSZ_BOTTOMRIGHT;

// The bit of a key state that says the key is down now.
constexpr SHORT kKeyIsDown = static_cast<SHORT>(0x8000);

bool keyIsDown(int key) {
  return (platform().getAsyncKeyState(key) & kKeyIsDown) != 0;
}

// The task index under the point of a mouse message.
int hitTestAt(LPARAM lParam) {
  return hitTest(LOWORD(lParam), HIWORD(lParam));
}

// WM_CREATE: register with the host, then take the stored place.
LRESULT onCreate(HWND window) {
  PluginState& s = pluginState();
  SendMessageA(s.hostWindow, kHostMsgRegisterMessages, reinterpret_cast<WPARAM>(window),
               reinterpret_cast<LPARAM>(kHostMessages));
  MakeSticky(window);
  applyPlacement(window);
  return 0;
}

// WM_LBUTTONDOWN: Ctrl moves, Alt sizes, otherwise select the row.
LRESULT onLeftButtonDown(HWND window, LPARAM lParam) {
  if (keyIsDown(VK_CONTROL)) {
    PostMessageA(window, WM_SYSCOMMAND, kMoveByMouse, 0);
    return 0;
  }
  if (keyIsDown(VK_MENU)) {
    PostMessageA(window, WM_SYSCOMMAND, kSizeBottomRight, 0);
    return 0;
  }
  PluginState& s = pluginState();
  s.selectedIndex = hitTestAt(lParam);
  if (s.selectedIndex == -1)
    hideTaskWindow();
  else
    fillTaskWindow();
  refreshList();
  return 0;
}

// WM_LBUTTONDBLCLK: switch the hit task between active and inactive.
LRESULT onLeftButtonDoubleClick(LPARAM lParam) {
  PluginState& s = pluginState();
  s.selectedIndex = hitTestAt(lParam);
  hideTaskWindow();
  if (s.selectedIndex != -1) {
    s.tasks.at(s.selectedIndex).toggleActive();
    s.tasks.orderTasks(s.selectedIndex);
  }
  saveTasks();
  refreshList();
  return 0;
}

// WM_MOUSEWHEEL: one row per message, never past the last task.
LRESULT onMouseWheel(WPARAM wParam) {
  PluginState& s = pluginState();
  const short delta = static_cast<short>(HIWORD(wParam));
  s.scrollOffset += delta > 0 ? -1 : 1;
  if (s.scrollOffset > s.tasks.count() - 1)
    s.scrollOffset = s.tasks.count() - 1;
  if (s.scrollOffset < 0)
    s.scrollOffset = 0;
  refreshList();
  return 0;
}

// WM_EXITSIZEMOVE: the slit re-arranges itself after a move or resize.
LRESULT onExitSizeMove() {
  if (pluginState().slitWindow)
    tellSlitAboutListWindow(kSlitMsgUpdate);
  return 0;
}

// 10103: the host's configuration changed.
LRESULT onReconfigure(HWND window) {
  configure();
  applyPlacement(window);
  return 0;
}

LRESULT CALLBACK handleListMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return onCreate(window);
    case WM_PAINT:
      paintListWindow(window);
      return 0;
    case WM_WINDOWPOSCHANGED:
      takeWindowPosition(*reinterpret_cast<const WINDOWPOS*>(lParam));
      return 0;
    case WM_SYSCOMMAND:
      // Alt+F4 must not close the list window.
      if (wParam == SC_CLOSE)
        return 0;
      break;
    case WM_LBUTTONDOWN:
      return onLeftButtonDown(window, lParam);
    case WM_LBUTTONDBLCLK:
      return onLeftButtonDoubleClick(lParam);
    case WM_RBUTTONUP:
      showContextMenu();
      return 0;
    case WM_MOUSEWHEEL:
      return onMouseWheel(wParam);
    case WM_EXITSIZEMOVE:
      return onExitSizeMove();
    case kHostMsgReconfigure:
      return onReconfigure(window);
    case kHostMsgBroadcast:
      dispatchCommand(window, reinterpret_cast<const char*>(lParam));
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Only the plug-in's own commands can change tasks: the broadcasts meant for
// others take no copy of the list.
bool isOwnCommand(LPARAM lParam) {
  static constexpr char kOwnPrefix[] = "@Tickwarden.";
  const char* command = reinterpret_cast<const char*>(lParam);
  return command && std::strncmp(command, kOwnPrefix, sizeof kOwnPrefix - 1) == 0;
}

// What the error box names when a message fails, and whether the message can
// change the task list.
GuardedStep listStep(UINT message, LPARAM lParam) {
  switch (message) {
    case kHostMsgBroadcast:
      return {"finish a command", isOwnCommand(lParam)};
    case kHostMsgReconfigure:
      return {"apply the new settings", true};
    case WM_LBUTTONDBLCLK:
      return {"switch a task on or off", true};
    case WM_CREATE:
      return {"create the list window", false};
    case WM_PAINT:
      return {"draw the task list", false};
    case WM_LBUTTONDOWN:
      return {"select a task", false};
    case WM_RBUTTONUP:
      return {"show the menu", false};
    case WM_MOUSEWHEEL:
      return {"scroll the task list", false};
    default:
      return {"handle a message of the list window", false};
  }
}

}  // namespace

LRESULT CALLBACK listWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return guardWindowMessage(listStep(message, lParam), handleListMessage, window, message, wParam,
                            lParam);
}

bool createListWindow() {
  PluginState& s = pluginState();
  // CS_DBLCLKS: double-clicks arrive as WM_LBUTTONDBLCLK.
  if (!registerPluginWindowClass(kListWindowClass, listWindowProc, CS_DBLCLKS,
                                 "Error registering window class"))
    return false;
  // A layered window stays invisible until its attributes are set, so it is
  // layered only where the attributes can be set.
  DWORD extendedStyle = WS_EX_TOOLWINDOW;
  if (!s.slitWindow && s.setLayeredWindowAttributes)
    extendedStyle |= WS_EX_LAYERED;
  s.listWindow = CreateWindowExA(extendedStyle, kListWindowClass, nullptr,
                                 WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0,
                                 0, nullptr, nullptr, s.moduleInstance, nullptr);
  if (!s.listWindow) {
    showErrorBox("Error creating plugin window");
    return false;
  }
  return true;
}

void destroyListWindow() {
  PluginState& s = pluginState();
  if (s.listWindow)
    DestroyWindow(s.listWindow);
  s.listWindow = nullptr;
  s.listImage.reset();
  UnregisterClassA(kListWindowClass, s.moduleInstance);
}

void tellSlitAboutListWindow(UINT message) {
  const PluginState& s = pluginState();
  SendMessageA(s.slitWindow, message, 0, reinterpret_cast<LPARAM>(s.listWindow));
}
