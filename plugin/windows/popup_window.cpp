#include "windows/popup_window.h"

#include <string>

#include "model/snooze.h"
#include "plugin_state.h"
#include "ui/styled_drawing.h"
#include "ui/window_class.h"
#include "windows/entry_guard.h"
#include "windows/popup_snooze.h"
#include "windows/reachable_position.h"

namespace {

constexpr const char* kPopupClass = "TickwardenPopupWindowClass";
constexpr const char* kPopupTitle = "Tickwarden :: Popup Window";
constexpr int kPopupWidth = 240;
constexpr int kPopupHeight = 105;

// The buttons' row. OK alone stands in the middle; with a snooze, OK and
// "Snooze N min" (wide enough for "Snooze 1440 min") are centred as a pair.
constexpr int kButtonTop = 85;
constexpr int kOkWidth = 50;
constexpr int kOkAloneLeft = (kPopupWidth - kOkWidth) / 2;
constexpr int kSnoozeWidth = 100;
constexpr int kButtonGap = 10;
constexpr int kPairLeft = (kPopupWidth - kOkWidth - kButtonGap - kSnoozeWidth) / 2;
constexpr int kSnoozeLeft = kPairLeft + kOkWidth + kButtonGap;

// The background, the title band and its text.
void drawPopupImage(HDC imageDc, HDC) {
  PluginState& s = pluginState();
  RECT whole = {0, 0, kPopupWidth, kPopupHeight};
  MakeStyleGradient(imageDc, &whole, s.normalStyle.item(), true);
  RECT title = {2, 2, kPopupWidth - 2, s.titleHeight};
  MakeStyleGradient(imageDc, &title, s.selectedStyle.item(), false);
  ScopedSelect font(imageDc, s.pluginFont.get());
  SetBkMode(imageDc, TRANSPARENT);
  SetTextColor(imageDc, s.selectedStyle.textColor());
  DrawTextA(imageDc, kPopupTitle, -1, &title, DT_CENTER);
}

// WM_WINDOWPOSCHANGED: remember where the window stands.
void onPositionChanged(const WINDOWPOS& position) {
  pluginState().settings.popupWindowX = position.x;
  pluginState().settings.popupWindowY = position.y;
}

// WM_COMMAND: OK hides the window; Snooze hides it too and adds the reminder.
void onCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED)
    return;
  const HWND button = reinterpret_cast<HWND>(lParam);
  const PluginState& s = pluginState();
  if (button == s.popupOkButton)
    ShowWindow(window, SW_HIDE);
  else if (button && button == s.popupSnoozeButton)
    runGuarded(GuardedStep{"snooze the reminder", true}, [] { snoozeShownReminder(); });
}

int okButtonHeight() {
  RECT r{};
  GetWindowRect(pluginState().popupOkButton, &r);
  return r.bottom - r.top;
}

void moveButton(HWND button, int left) {
  SetWindowPos(button, nullptr, left, kButtonTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// OK alone where it has always stood, or OK and Snooze side by side, the
// Snooze button as high as OK (whose height is the title height at creation).
void layOutButtons() {
  PluginState& s = pluginState();
  const int minutes = snoozeMinutes(s.settings);
  if (minutes == 0) {
    if (s.popupSnoozeButton)
      DestroyWindow(s.popupSnoozeButton);
    s.popupSnoozeButton = nullptr;
    moveButton(s.popupOkButton, kOkAloneLeft);
    return;
  }
  const std::string caption = snoozeCaption(minutes);
  if (!s.popupSnoozeButton)
    s.popupSnoozeButton = CreateWindowExA(
        0, "BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, kSnoozeLeft, kButtonTop,
        kSnoozeWidth, okButtonHeight(), s.popupWindow, nullptr, s.moduleInstance, nullptr);
  else
    SetWindowTextA(s.popupSnoozeButton, caption.c_str());
  moveButton(s.popupOkButton, kPairLeft);
}

LRESULT CALLBACK handlePopupMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      MakeSticky(window);
      return 0;
    case WM_PAINT:
      paintFromImage(window, pluginState().popupImage, kPopupWidth, kPopupHeight, drawPopupImage);
      return 0;
    case WM_WINDOWPOSCHANGED:
      onPositionChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
      return 0;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item.CtlType == ODT_BUTTON)
        drawStyledButton(item);
      return 0;
    }
    case WM_COMMAND:
      onCommand(window, wParam, lParam);
      return 0;
    // The read-only message box asks for its colours as a static control.
    case WM_CTLCOLORSTATIC:
      return styledControlColors(reinterpret_cast<HDC>(wParam));
    case WM_LBUTTONDOWN:
      dragByTitleBand(window, lParam);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// What the error box names when a message fails; nothing here changes tasks.
GuardedStep popupStep(UINT message) {
  switch (message) {
    case WM_CREATE:
      return {"create the popup window", false};
    case WM_PAINT:
      return {"draw the popup window", false};
    default:
      return {"handle a message of the popup window", false};
  }
}

LRESULT CALLBACK popupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return guardWindowMessage(popupStep(message), handlePopupMessage, window, message, wParam,
                            lParam);
}

}  // namespace

bool createPopupWindow() {
  PluginState& s = pluginState();
  if (!registerPluginWindowClass(kPopupClass, popupWindowProc, 0,
                                 "Error registering popup window class"))
    return false;

  // Until the first reconfigure places it, the window stands where it was made.
  const POINT place = reachablePosition(s.settings.popupWindowX, s.settings.popupWindowY,
                                        kPopupWidth, kPopupHeight);
  s.popupWindow = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopupClass, nullptr, WS_POPUP,
                                  place.x, place.y, kPopupWidth, kPopupHeight, nullptr, nullptr,
                                  s.moduleInstance, nullptr);
  if (!s.popupWindow) {
    showErrorBox("Error creating popup window");
    return false;
  }

  s.popupMessageEdit = CreateWindowExA(
      0, "EDIT", "",
      WS_CHILD | WS_VISIBLE | ES_READONLY | ES_AUTOVSCROLL | ES_MULTILINE | ES_CENTER, 10, 20, 220,
      60, s.popupWindow, nullptr, s.moduleInstance, nullptr);
  givePluginFont(s.popupMessageEdit, kRedrawAfterSetFont);

  s.popupOkButton = CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                    kOkAloneLeft, kButtonTop, kOkWidth, s.titleHeight,
                                    s.popupWindow, nullptr, s.moduleInstance, nullptr);
  layOutButtons();
  return true;
}

void destroyPopupWindow() {
  PluginState& s = pluginState();
  if (s.popupWindow)
    DestroyWindow(s.popupWindow);
  s.popupWindow = nullptr;
  s.popupMessageEdit = nullptr;
  s.popupOkButton = nullptr;
  s.popupSnoozeButton = nullptr;
  s.popupImage.reset();
  s.popupLines.clear();
  UnregisterClassA(kPopupClass, s.moduleInstance);
}

void showPopupMessage(const char* text) {
  PluginState& s = pluginState();
  const std::string shown = text ? text : "";
  s.popupLines = {PopupLine{shown, shown}};
  SetWindowTextA(s.popupMessageEdit, shown.c_str());
  ShowWindow(s.popupWindow, SW_SHOW);
}

void showPopupLines(const std::vector<PopupLine>& lines) {
  PluginState& s = pluginState();
  s.popupLines = lines;
  SetWindowTextA(s.popupMessageEdit, shownText(lines).c_str());
  ShowWindow(s.popupWindow, SW_SHOW);
}

bool popupShown() {
  const PluginState& s = pluginState();
  return s.popupWindow && IsWindowVisible(s.popupWindow);
}

std::string popupReminder() {
  return reminderText(pluginState().popupLines);
}

void hidePopupWindow() {
  ShowWindow(pluginState().popupWindow, SW_HIDE);
}

void placePopupWindow() {
  const PluginState& s = pluginState();
  placeAndHide(s.popupWindow, nullptr, s.settings.popupWindowX, s.settings.popupWindowY,
               SWP_NOZORDER);
  if (s.popupWindow)
    layOutButtons();
}

void refreshPopupWindow() {
  PluginState& s = pluginState();
  dropImage(s.popupImage, s.popupWindow);
  givePluginFont(s.popupMessageEdit, kNoRedrawAfterSetFont);
}
