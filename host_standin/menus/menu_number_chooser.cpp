/*
 * Lets the user pick a whole number within an item's range in a small modal window, and reports
 * whether one was accepted. chooseNumberInWindow keeps a Chooser on its stack, which the window
 * reaches through its user data, and runs its own message loop until done is set. That loop takes
 * keys and wheel turns itself, while buttons and edits arrive through chooserProc. Both routes end
 * in step and accept, and a change of the field's text comes back as EN_CHANGE, which updates the
 * last number and the OK button.
 */
#include "menus/menu_number_chooser.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

struct Chooser {
  int minimum = 0;
  int maximum = 0;
  int lastValue = 0;  // the value to step from when the field holds no number
  HWND edit = nullptr;
  HWND ok = nullptr;
  bool done = false;
  // Set only together with chosen; done without accepted means the choice was cancelled.
  bool accepted = false;
  int chosen = 0;
};

std::optional<int> numberIn(HWND edit) {
  char text[32] = {};
  // Longer text would be cut to 31 characters and could then pass for a different number.
  if (GetWindowTextLengthA(edit) >= static_cast<int>(sizeof text))
    return std::nullopt;
  GetWindowTextA(edit, text, sizeof text);
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(text, &end, 10);
  // Asks for at least one digit, nothing after the number, and a value that fits a long, which has
  // 32 bits on Windows just like int. So an empty field and "12a" both give no number.
  if (end == text || *end != '\0' || errno == ERANGE)
    return std::nullopt;
  return static_cast<int>(number);
}

bool inRange(const Chooser& chooser, std::optional<int> number) {
  return number && *number >= chooser.minimum && *number <= chooser.maximum;
}

void setNumber(Chooser& chooser, int number) {
  SetWindowTextA(chooser.edit, std::to_string(number).c_str());
  // Selects the whole text, so that typing replaces the number.
  SendMessageA(chooser.edit, EM_SETSEL, 0, -1);
}

void step(Chooser& chooser, int delta) {
  // std::clamp below requires that its lower bound does not exceed its upper one.
  if (chooser.minimum > chooser.maximum)
    return;  // nothing can be chosen
  const int from = numberIn(chooser.edit).value_or(chooser.lastValue);
  // Widened so that stepping up from the largest int cannot overflow. With a range of 1 to 10, a
  // typed 50 stepped up gives 51 and is clamped to 10.
  const long long next = static_cast<long long>(from) + delta;
  setNumber(chooser,
            static_cast<int>(std::clamp<long long>(next, chooser.minimum, chooser.maximum)));
}

void accept(Chooser& chooser) {
  const std::optional<int> number = numberIn(chooser.edit);
  // Enter leads here even while OK is disabled, so the range is checked again; on a refusal the
  // window stays open.
  if (!inRange(chooser, number)) {
    MessageBeep(MB_OK);
    return;
  }
  chooser.chosen = *number;
  chooser.accepted = true;
  chooser.done = true;
}

// Keys that the window handles whichever of its controls has the focus.
bool handleKey(Chooser& chooser, WPARAM key) {
  switch (key) {
    case VK_RETURN:
      accept(chooser);
      return true;
    case VK_ESCAPE:
      chooser.done = true;
      return true;
    case VK_UP:
      step(chooser, 1);
      return true;
    case VK_DOWN:
      step(chooser, -1);
      return true;
  }
  return false;
}

Chooser* chooserOf(HWND window) {
  return reinterpret_cast<Chooser*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// WM_COMMAND: the buttons, and the edit field keeping OK in step with its text.
void onCommand(Chooser& chooser, int id, int code) {
  switch (id) {
    case IDOK:
      accept(chooser);
      break;
    case IDCANCEL:
      chooser.done = true;
      break;
    case kNumberChooserDownId:
      step(chooser, -1);
      break;
    case kNumberChooserUpId:
      step(chooser, 1);
      break;
    case kNumberChooserEditId:
      if (code == EN_CHANGE) {
        const std::optional<int> number = numberIn(chooser.edit);
        // Numbers outside the range are remembered too: with a range of 1 to 10, typing 12,
        // clearing the field in one go and stepping down gives 11, clamped to 10.
        if (number)
          chooser.lastValue = *number;
        EnableWindow(chooser.ok, inRange(chooser, number));
      }
      break;
  }
}

LRESULT CALLBACK chooserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The Chooser pointer arrives with WM_NCCREATE; messages sent before it find no pointer and get
  // the default handling.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  Chooser* chooser = chooserOf(window);
  if (!chooser)
    return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    // The buttons and the edit field report here.
    case WM_COMMAND:
      onCommand(*chooser, LOWORD(wParam), HIWORD(wParam));
      return 0;
    // The wheel steps the value by one notch at a time.
    case WM_MOUSEWHEEL:
      step(*chooser, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? 1 : -1);
      return 0;
    // The caption's close box cancels.
    case WM_CLOSE:
      chooser->done = true;
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void registerChooserClass(HINSTANCE instance) {
  WNDCLASSA windowClass = {};
  // The class outlives the window, so later calls find it already registered.
  if (GetClassInfoA(instance, kNumberChooserClass, &windowClass))
    return;
  windowClass.lpfnWndProc = chooserProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kNumberChooserClass;
  RegisterClassA(&windowClass);
}

HWND addControl(HWND parent, const char* className, const char* text, DWORD style, int x, int y,
                int width, int height, int id) {
  // The std::string makes this compare the text and not the pointers. For a child window, the menu
  // argument carries the control's id.
  HWND control = CreateWindowExA(className == std::string("EDIT") ? WS_EX_CLIENTEDGE : 0, className,
                                 text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleA(nullptr), nullptr);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
  return control;
}

constexpr int kClientWidth = 180;
constexpr int kClientHeight = 92;

// The window's outer rectangle near the point, kept on the screen.
RECT placeNear(POINT at, DWORD style, DWORD exStyle) {
  RECT rect = {0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  RECT work = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // With a work area from 0 to 1920 and a window 200 wide, x = 1900 becomes 1720. If the window is
  // wider than the area, the left edge wins.
  const int x = std::max<int>(work.left, std::min<int>(at.x, work.right - width));
  const int y = std::max<int>(work.top, std::min<int>(at.y, work.bottom - height));
  return {x, y, x + width, y + height};
}

HWND createChooserWindow(Chooser& chooser, const MenuEntryRecord& item, POINT at, HWND owner) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  registerChooserClass(instance);
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const DWORD exStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME;
  const RECT place = placeNear(at, style, exStyle);
  // The window keeps the address of chooser, which must therefore outlive it.
  HWND window = CreateWindowExA(exStyle, kNumberChooserClass, item.title.c_str(), style, place.left,
                                place.top, place.right - place.left, place.bottom - place.top,
                                owner, nullptr, instance, &chooser);
  if (!window)
    return nullptr;
  const std::string range =
      std::to_string(item.minimum) + " to " + std::to_string(item.maximum) + ":";
  addControl(window, "STATIC", range.c_str(), 0, 10, 10, 160, 16, -1);
  chooser.edit = addControl(window, "EDIT", std::to_string(item.value).c_str(),
                            WS_TABSTOP | ES_AUTOHSCROLL, 10, 30, 100, 22, kNumberChooserEditId);
  addControl(window, "BUTTON", "-", WS_TABSTOP | BS_PUSHBUTTON, 114, 30, 26, 22,
             kNumberChooserDownId);
  addControl(window, "BUTTON", "+", WS_TABSTOP | BS_PUSHBUTTON, 144, 30, 26, 22,
             kNumberChooserUpId);
  chooser.ok =
      addControl(window, "BUTTON", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 62, 76, 24, IDOK);
  addControl(window, "BUTTON", "Cancel", WS_TABSTOP | BS_PUSHBUTTON, 94, 62, 76, 24, IDCANCEL);
  // The item's own value may lie outside its range, in which case OK starts out disabled.
  EnableWindow(chooser.ok, inRange(chooser, item.value));
  return window;
}

bool belongsTo(HWND window, HWND target) {
  return target == window || IsChild(window, target);
}

}  // namespace

bool chooseNumberInWindow(const MenuEntryRecord& item, POINT at, HWND owner, int* chosen) {
  Chooser chooser;
  chooser.minimum = item.minimum;
  chooser.maximum = item.maximum;
  chooser.lastValue = item.value;
  HWND window = createChooserWindow(chooser, item, at, owner);
  if (!window)
    return false;
  // An owner that was already disabled is not enabled afterwards.
  const bool disableOwner = owner && IsWindowEnabled(owner);
  if (disableOwner)
    EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(chooser.edit);
  SendMessageA(chooser.edit, EM_SETSEL, 0, -1);

  while (!chooser.done) {
    MSG msg;
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    // 0 stands for WM_QUIT and -1 for an error; both end the choice as cancelled.
    if (got <= 0) {
      if (got == 0)
        PostQuitMessage(static_cast<int>(msg.wParam));  // the outer loop must see it too
      break;
    }
    // A handled key is not dispatched, so Enter accepts the number even when the Cancel button has
    // the focus.
    if (msg.message == WM_KEYDOWN && belongsTo(window, msg.hwnd) && handleKey(chooser, msg.wParam))
      continue;
    if (msg.message == WM_MOUSEWHEEL && belongsTo(window, msg.hwnd)) {
      step(chooser, GET_WHEEL_DELTA_WPARAM(msg.wParam) > 0 ? 1 : -1);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }

  // Enabled before the chooser is destroyed, since Windows would otherwise activate some other
  // window in place of a disabled owner.
  if (disableOwner)
    EnableWindow(owner, TRUE);
  DestroyWindow(window);
  // After a cancel, the caller's number is left as it was.
  if (chooser.accepted)
    *chosen = chooser.chosen;
  return chooser.accepted;
}
