#include "windows/countdown_window.h"

#include "guard/entry_guard.h"
#include "guard/message_table.h"
#include "model/display_text.h"
#include "module_state.h"
#include "plugin_environment.h"
#include "ui/drawing_resources.h"
#include "ui/styled_drawing.h"
#include "ui/window_class.h"
#include "ui/window_state.h"
#include "windows/popup_window.h"
#include "windows/window_places.h"

namespace {

// The window, from WM_NCCREATE to WM_NCDESTROY; all else it keeps on itself.
ModuleState<HWND> countdownHandle;

constexpr const char* kCountdownClass = "TickwardenCountdownWindowClass";
constexpr const char* kCountdownTitle = "Tickwarden :: Countdown";
constexpr int kCountdownWidth = 260;
constexpr int kCountdownHeight = 120;
// Far more than the window's rows can show.
constexpr size_t kShownTextLimit = 500;

enum ControlId : UINT {
  kCancelId = 100,
  kNowId,
};

HMENU controlMenu(ControlId id) {
  return reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
}

// The buttons' row: Cancel and Now centred as a pair, as high as the title.
constexpr int kButtonWidth = 60;
constexpr int kButtonGap = 10;
constexpr int kCancelLeft = (kCountdownWidth - 2 * kButtonWidth - kButtonGap) / 2;
constexpr int kNowLeft = kCancelLeft + kButtonWidth + kButtonGap;

int buttonTop() {
  return kCountdownHeight - drawingResources().titleHeight - 8;
}

CountdownWindowState* stateOf(HWND window) {
  return windowStateOf<CountdownWindowState>(window);
}

// The background, the title band, the headline and below it the texts,
// word-wrapped and cut with "..." where they do not fit.
void drawCountdownImage(HDC imageDc, HDC) {
  DrawingResources& s = drawingResources();
  const CountdownWindowState* countdown = stateOf(*countdownHandle);
  RECT whole = {0, 0, kCountdownWidth, kCountdownHeight};
  MakeStyleGradient(imageDc, &whole, s.normalStyle.item(), true);
  RECT title = {2, 2, kCountdownWidth - 2, s.titleHeight};
  MakeStyleGradient(imageDc, &title, s.selectedStyle.item(), false);
  ScopedSelect font(imageDc, s.pluginFont.get());
  SetBkMode(imageDc, TRANSPARENT);
  SetTextColor(imageDc, s.selectedStyle.textColor());
  DrawTextA(imageDc, kCountdownTitle, -1, &title, DT_CENTER | DT_NOPREFIX);
  if (!countdown)
    return;
  SetTextColor(imageDc, s.normalStyle.textColor());
  RECT headline = {6, s.titleHeight + 4, kCountdownWidth - 6, 2 * s.titleHeight + 4};
  DrawTextA(imageDc, countdown->view.headline.c_str(), -1, &headline,
            DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  RECT texts = {6, 2 * s.titleHeight + 6, kCountdownWidth - 6, buttonTop() - 4};
  const std::string shown = displayText(countdown->view.texts, kShownTextLimit);
  DrawTextA(imageDc, shown.c_str(), -1, &texts,
            DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_END_ELLIPSIS);
}

HWND makeButton(HWND window, const char* caption, int left, ControlId id) {
  return CreateWindowExA(0, "BUTTON", caption, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, left,
                         buttonTop(), kButtonWidth, drawingResources().titleHeight, window,
                         controlMenu(id), environment().moduleInstance, nullptr);
}

// Between the countdown window and the popup window when they would overlap.
constexpr int kGapToPopup = 8;

// The centre of the work area of the monitor on which the popup window
// stands (or the nearest one); where the popup window would cover part of
// it, just above the popup, or below it when there is no room above.
POINT countdownPlace() {
  const POINT stored = popupWindowPlace();
  RECT popup = {stored.x, stored.y, stored.x + 1, stored.y + 1};
  const HWND popupWindow = popupWindowState().window;
  const bool popupKnown = popupWindow && GetWindowRect(popupWindow, &popup);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  RECT area = {0, 0, kCountdownWidth, kCountdownHeight};
  if (GetMonitorInfoA(MonitorFromRect(&popup, MONITOR_DEFAULTTONEAREST), &info))
    area = info.rcWork;
  POINT place = {area.left + (area.right - area.left - kCountdownWidth) / 2,
                 area.top + (area.bottom - area.top - kCountdownHeight) / 2};
  const RECT mine = {place.x, place.y, place.x + kCountdownWidth, place.y + kCountdownHeight};
  RECT overlap{};
  if (!popupKnown || !IntersectRect(&overlap, &mine, &popup))
    return place;
  const LONG above = popup.top - kGapToPopup - kCountdownHeight;
  place.y = above >= area.top ? above : popup.bottom + kGapToPopup;
  return place;
}

// WM_NCCREATE: the window's state goes onto it before any other message.
LRESULT onNcCreate(HWND window, WPARAM wParam, LPARAM lParam) {
  attachWindowState<CountdownWindowState>(window, *countdownHandle).window = window;
  return DefWindowProcA(window, WM_NCCREATE, wParam, lParam);
}

LRESULT onNcDestroy(HWND window, WPARAM wParam, LPARAM lParam) {
  detachWindowState<CountdownWindowState>(window, *countdownHandle);
  return DefWindowProcA(window, WM_NCDESTROY, wParam, lParam);
}

// WM_CREATE: the host keeps the window on the desktop.
LRESULT onCreate(HWND window, WPARAM, LPARAM) {
  MakeSticky(window);
  return 0;
}

LRESULT onPaint(HWND window, WPARAM, LPARAM) {
  if (CountdownWindowState* countdown = stateOf(window))
    paintFromImage(window, countdown->image, kCountdownWidth, kCountdownHeight, drawCountdownImage);
  return 0;
}

LRESULT onDrawItem(HWND, WPARAM, LPARAM lParam) {
  const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (item.CtlID == kCancelId || item.CtlID == kNowId)
    drawStyledButton(item);
  return 0;
}

// WM_COMMAND, by the button's ID. The handler may destroy the window, so
// nothing of its state is used after it.
LRESULT onCommand(HWND window, WPARAM wParam, LPARAM) {
  const CountdownWindowState* countdown = stateOf(window);
  if (!countdown || HIWORD(wParam) != BN_CLICKED)
    return 0;
  switch (LOWORD(wParam)) {
    case kCancelId:
      if (void (*cancel)() = countdown->buttons.cancel)
        runGuarded(GuardedStep{"cancel the countdown"}, [cancel] { cancel(); });
      break;
    case kNowId:
      if (void (*now)() = countdown->buttons.now)
        runGuarded(GuardedStep{"carry out the action now"}, [now] { now(); });
      break;
    default:
      break;
  }
  return 0;
}

// WM_CLOSE (Alt+F4 once a click gave it the keyboard) is "Cancel": the
// window never goes while its countdown runs on.
LRESULT onClose(HWND window, WPARAM, LPARAM) {
  const CountdownWindowState* countdown = stateOf(window);
  if (countdown && countdown->cancelButton)
    return onCommand(window, MAKEWPARAM(kCancelId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(countdown->cancelButton));
  return 0;
}

// A click never activates the window: the window that has the keyboard
// keeps it.
LRESULT onMouseActivate(HWND, WPARAM, LPARAM) {
  return MA_NOACTIVATE;
}

LRESULT onLeftButtonDown(HWND window, WPARAM, LPARAM lParam) {
  dragByTitleBand(window, lParam);
  return 0;
}

constexpr const char* kOtherStep = "handle a message of the countdown window";

const MessageRow kMessageRows[] = {
    {WM_NCCREATE, kOtherStep, onNcCreate},
    {WM_CREATE, "create the countdown window", onCreate},
    {WM_PAINT, "draw the countdown window", onPaint},
    {WM_DRAWITEM, kOtherStep, onDrawItem},
    {WM_COMMAND, kOtherStep, onCommand},
    {WM_CLOSE, kOtherStep, onClose},
    {WM_MOUSEACTIVATE, kOtherStep, onMouseActivate},
    {WM_LBUTTONDOWN, kOtherStep, onLeftButtonDown},
    {WM_NCDESTROY, kOtherStep, onNcDestroy},
};
const MessageTable kMessageTable = messageTable(kMessageRows, kOtherStep);

LRESULT CALLBACK countdownWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return runMessageTable(kMessageTable, window, message, wParam, lParam);
}

// Makes the window hidden, with its buttons; null after an error box.
CountdownWindowState* makeCountdownWindow() {
  WNDCLASSA registered{};
  if (!GetClassInfoA(environment().moduleInstance, kCountdownClass, &registered) &&
      !registerPluginWindowClass(kCountdownClass, countdownWindowProc, 0,
                                 "Error registering countdown window class"))
    return nullptr;
  const POINT place = countdownPlace();
  const HWND window =
      CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kCountdownClass,
                      kCountdownTitle, WS_POPUP, place.x, place.y, kCountdownWidth,
                      kCountdownHeight, nullptr, nullptr, environment().moduleInstance, nullptr);
  CountdownWindowState* countdown = stateOf(window);
  if (!countdown) {
    UnregisterClassA(kCountdownClass, environment().moduleInstance);
    showErrorBox("Error creating countdown window");
    return nullptr;
  }
  countdown->cancelButton = makeButton(window, "Cancel", kCancelLeft, kCancelId);
  countdown->nowButton = makeButton(window, "Now", kNowLeft, kNowId);
  return countdown;
}

}  // namespace

bool showCountdownWindow(const CountdownView& view, const CountdownButtons& buttons) {
  CountdownWindowState* countdown = stateOf(*countdownHandle);
  if (!countdown)
    countdown = makeCountdownWindow();
  if (!countdown)
    return false;
  countdown->view = view;
  countdown->buttons = buttons;
  dropImage(countdown->image, countdown->window);
  if (!IsWindowVisible(countdown->window))
    ShowWindow(countdown->window, SW_SHOWNOACTIVATE);
  return true;
}

void destroyCountdownWindow() {
  const HWND window = *countdownHandle;
  if (!window)
    return;
  DestroyWindow(window);
  UnregisterClassA(kCountdownClass, environment().moduleInstance);
}

HWND countdownWindow() {
  return *countdownHandle;
}

const CountdownWindowState* countdownWindowState() {
  return stateOf(*countdownHandle);
}
