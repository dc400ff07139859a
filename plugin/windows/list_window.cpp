#include "windows/list_window.h"

#include "book/task_book.h"
#include "guard/message_table.h"
#include "host_api.h"
#include "module_state.h"
#include "platform.h"
#include "plugin_environment.h"
#include "ui/styled_drawing.h"
#include "ui/window_class.h"
#include "windows/list_hit_test.h"
#include "windows/list_paint.h"
#include "windows/task_window.h"
#include "windows/window_placement.h"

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

// The platform's SetLayeredWindowAttributes, or null where it has none. The
// plug-in imports user32.dll, so the module stays loaded as long as the
// plug-in is: taking its handle needs no reference that must be given back.
SetLayeredWindowAttributesFn lookUpLayeredAttributes() {
  HMODULE user32 = GetModuleHandleA("user32.dll");
  if (!user32)
    return nullptr;
  return reinterpret_cast<SetLayeredWindowAttributesFn>(
      reinterpret_cast<void*>(GetProcAddress(user32, "SetLayeredWindowAttributes")));
}

// What createListWindow hands the window as its creation parameter.
struct CreationParameters {
  SetLayeredWindowAttributesFn setLayeredAttributes;
};

// WM_NCCREATE: the window's state; a layered window takes the entry that
// sets its attributes from the creation parameters.
LRESULT onNcCreate(HWND window, WPARAM wParam, LPARAM lParam) {
  const auto& creation = *reinterpret_cast<const CREATESTRUCTA*>(lParam);
  const auto* parameters = static_cast<const CreationParameters*>(creation.lpCreateParams);
  ListWindowState& state = attachListWindowState(window);
  if (parameters && (creation.dwExStyle & WS_EX_LAYERED))
    state.setLayeredWindowAttributes = parameters->setLayeredAttributes;
  return DefWindowProcA(window, WM_NCCREATE, wParam, lParam);
}

// WM_NCDESTROY: the state goes with the window.
LRESULT onNcDestroy(HWND window, WPARAM wParam, LPARAM lParam) {
  detachListWindowState(window);
  return DefWindowProcA(window, WM_NCDESTROY, wParam, lParam);
}

// WM_CREATE: register with the host, then take the stored place.
LRESULT onCreate(HWND window, WPARAM, LPARAM) {
  SendMessageA(environment().hostWindow, kHostMsgRegisterMessages, reinterpret_cast<WPARAM>(window),
               reinterpret_cast<LPARAM>(kHostMessages));
  MakeSticky(window);
  applyPlacement(window);
  return 0;
}

LRESULT onPaint(HWND window, WPARAM, LPARAM) {
  paintListWindow(window);
  return 0;
}

LRESULT onWindowPosChanged(HWND, WPARAM, LPARAM lParam) {
  takeWindowPosition(*reinterpret_cast<const WINDOWPOS*>(lParam));
  return 0;
}

// WM_SYSCOMMAND: Alt+F4 must not close the list window.
LRESULT onSysCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  if (wParam == SC_CLOSE)
    return 0;
  return DefWindowProcA(window, WM_SYSCOMMAND, wParam, lParam);
}

// WM_LBUTTONDOWN: Ctrl moves, Alt sizes, otherwise select the row.
LRESULT onLeftButtonDown(HWND window, WPARAM, LPARAM lParam) {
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
LRESULT onLeftButtonDoubleClick(HWND, WPARAM, LPARAM lParam) {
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

LRESULT onRightButtonUp(HWND, WPARAM, LPARAM) {
  wiring->handlers.contextMenu();
  return 0;
}

// WM_MOUSEWHEEL: one row per message, never past the last task.
LRESULT onMouseWheel(HWND, WPARAM wParam, LPARAM) {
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
LRESULT onExitSizeMove(HWND, WPARAM, LPARAM) {
  if (environment().slitWindow)
    tellSlitAboutListWindow(kSlitMsgUpdate);
  return 0;
}

LRESULT onReconfigure(HWND window, WPARAM, LPARAM) {
  wiring->handlers.reconfigure(window);
  return 0;
}

LRESULT onBroadcast(HWND window, WPARAM, LPARAM lParam) {
  wiring->handlers.command(window, reinterpret_cast<const char*>(lParam));
  return 0;
}

// What the error box names when a message fails.
constexpr char kOtherMessage[] = "handle a message of the list window";

const MessageRow kListMessages[] = {
    {WM_NCCREATE, kOtherMessage, onNcCreate},
    {WM_CREATE, "create the list window", onCreate},
    {WM_PAINT, "draw the task list", onPaint},
    {WM_WINDOWPOSCHANGED, kOtherMessage, onWindowPosChanged},
    {WM_SYSCOMMAND, kOtherMessage, onSysCommand},
    {WM_LBUTTONDOWN, "select a task", onLeftButtonDown},
    {WM_LBUTTONDBLCLK, "switch a task on or off", onLeftButtonDoubleClick},
    {WM_RBUTTONUP, "show the menu", onRightButtonUp},
    {WM_MOUSEWHEEL, "scroll the task list", onMouseWheel},
    {WM_EXITSIZEMOVE, kOtherMessage, onExitSizeMove},
    {kHostMsgReconfigure, "apply the new settings", onReconfigure},
    {kHostMsgBroadcast, "finish a command", onBroadcast},
    {WM_NCDESTROY, kOtherMessage, onNcDestroy},
};
const MessageTable kListMessageTable = messageTable(kListMessages, kOtherMessage);

}  // namespace

void setListWindowHandlers(const ListWindowHandlers& replacement) {
  wiring->handlers = replacement;
}

LRESULT CALLBACK listWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return runMessageTable(kListMessageTable, window, message, wParam, lParam);
}

bool createListWindow() {
  return createListWindow(lookUpLayeredAttributes());
}

bool createListWindow(SetLayeredWindowAttributesFn setLayeredAttributes) {
  const PluginEnvironment& env = environment();
  // CS_DBLCLKS: double-clicks arrive as WM_LBUTTONDBLCLK.
  if (!registerPluginWindowClass(kListWindowClass, listWindowProc, CS_DBLCLKS,
                                 "Error registering window class"))
    return false;
  // A layered window stays invisible until its attributes are set, so it is
  // layered only where the attributes can be set.
  DWORD extendedStyle = WS_EX_TOOLWINDOW;
  if (!env.slitWindow && setLayeredAttributes)
    extendedStyle |= WS_EX_LAYERED;
  CreationParameters parameters{setLayeredAttributes};
  const HWND window = CreateWindowExA(extendedStyle, kListWindowClass, nullptr,
                                      WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                                      0, 0, 0, nullptr, nullptr, env.moduleInstance, &parameters);
  if (!window) {
    showErrorBox("Error creating plugin window");
    return false;
  }
  return true;
}

void destroyListWindow() {
  if (const HWND window = listWindowHandle())
    DestroyWindow(window);
  UnregisterClassA(kListWindowClass, environment().moduleInstance);
}

void tellSlitAboutListWindow(UINT message) {
  SendMessageA(environment().slitWindow, message, 0, reinterpret_cast<LPARAM>(listWindowHandle()));
}
