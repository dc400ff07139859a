#include "windows/list_window.h"

#include "book/task_book.h"
#include "guard/entry_guard.h"
#include "host_api.h"
#include "module_state.h"
#include "platform.h"
#include "plugin_environment.h"
#include "ui/styled_drawing.h"
#include "ui/window_class.h"
#include "windows/list_hit_test.h"
#include "windows/list_paint.h"
#include "windows/window_placement.h"
#include "windows/list_window_state.h"
#include "windows/task_window.h"

namespace {

void ignoreCommand(HWND, const char*) {}
void ignoreReconfigure(HWND) {}
void noMenu() {}

struct Wiring {
  ListWindowHandlers handlers{ignoreCommand, ignoreReconfigure, noMenu};
};
ModuleState<Wiring> wiring;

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
  SendMessageA(environment().hostWindow, kHostMsgRegisterMessages, reinterpret_cast<WPARAM>(window),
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
  TaskBook& book = taskBook();
  book.select(hitTestAt(lParam));
  if (book.selectedIndex() == -1)
    hideTaskWindow();
  else
    fillTaskWindow();
  book.redraw();
  return 0;
}

// WM_LBUTTONDBLCLK: switch the hit task between active and inactive.
LRESULT onLeftButtonDoubleClick(LPARAM lParam) {
  TaskBook& book = taskBook();
  book.select(hitTestAt(lParam));
  hideTaskWindow();
  if (Task* task = book.editSelectedTask()) {
    task->toggleActive();
    book.commit();
  } else {
    // A miss orders nothing: the file keeps the order it was loaded in.
    book.saveAsItStands();
  }
  return 0;
}

// WM_MOUSEWHEEL: one row per message, never past the last task.
LRESULT onMouseWheel(WPARAM wParam) {
  TaskBook& book = taskBook();
  const short delta = static_cast<short>(HIWORD(wParam));
  int offset = book.scrollOffset() + (delta > 0 ? -1 : 1);
  if (offset > book.tasks().count() - 1)
    offset = book.tasks().count() - 1;
  if (offset < 0)
    offset = 0;
  book.scrollTo(offset);
  book.redraw();
  return 0;
}

// WM_EXITSIZEMOVE: the slit re-arranges itself after a move or resize.
LRESULT onExitSizeMove() {
  if (environment().slitWindow)
    tellSlitAboutListWindow(kSlitMsgUpdate);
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
      wiring->handlers.contextMenu();
      return 0;
    case WM_MOUSEWHEEL:
      return onMouseWheel(wParam);
    case WM_EXITSIZEMOVE:
      return onExitSizeMove();
    case kHostMsgReconfigure:
      wiring->handlers.reconfigure(window);
      return 0;
    case kHostMsgBroadcast:
      wiring->handlers.command(window, reinterpret_cast<const char*>(lParam));
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// What the error box names when a message fails.
GuardedStep listStep(UINT message) {
  switch (message) {
    case kHostMsgBroadcast:
      return {"finish a command"};
    case kHostMsgReconfigure:
      return {"apply the new settings"};
    case WM_LBUTTONDBLCLK:
      return {"switch a task on or off"};
    case WM_CREATE:
      return {"create the list window"};
    case WM_PAINT:
      return {"draw the task list"};
    case WM_LBUTTONDOWN:
      return {"select a task"};
    case WM_RBUTTONUP:
      return {"show the menu"};
    case WM_MOUSEWHEEL:
      return {"scroll the task list"};
    default:
      return {"handle a message of the list window"};
  }
}

}  // namespace

void setListWindowHandlers(const ListWindowHandlers& replacement) {
  wiring->handlers = replacement;
}

LRESULT CALLBACK listWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return guardWindowMessage(listStep(message), handleListMessage, window, message, wParam, lParam);
}

HWND listWindowHandle() {
  return listWindowState().window;
}

bool createListWindow() {
  ListWindowState& s = listWindowState();
  const PluginEnvironment& env = environment();
  // CS_DBLCLKS: double-clicks arrive as WM_LBUTTONDBLCLK.
  if (!registerPluginWindowClass(kListWindowClass, listWindowProc, CS_DBLCLKS,
                                 "Error registering window class"))
    return false;
  // A layered window stays invisible until its attributes are set, so it is
  // layered only where the attributes can be set.
  DWORD extendedStyle = WS_EX_TOOLWINDOW;
  if (!env.slitWindow && s.setLayeredWindowAttributes)
    extendedStyle |= WS_EX_LAYERED;
  s.window = CreateWindowExA(extendedStyle, kListWindowClass, nullptr,
                             WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0,
                             nullptr, nullptr, env.moduleInstance, nullptr);
  if (!s.window) {
    showErrorBox("Error creating plugin window");
    return false;
  }
  return true;
}

void destroyListWindow() {
  ListWindowState& s = listWindowState();
  if (s.window)
    DestroyWindow(s.window);
  s.window = nullptr;
  s.image.reset();
  UnregisterClassA(kListWindowClass, environment().moduleInstance);
}

void tellSlitAboutListWindow(UINT message) {
  SendMessageA(environment().slitWindow, message, 0,
               reinterpret_cast<LPARAM>(listWindowState().window));
}
