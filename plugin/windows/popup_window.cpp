#include "windows/popup_window.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "guard/entry_guard.h"
#include "model/display_text.h"
#include "model/snooze.h"
#include "plugin_environment.h"
#include "storage/settings.h"
#include "ui/drawing_resources.h"
#include "ui/styled_drawing.h"
#include "ui/window_class.h"
#include "windows/reachable_position.h"

namespace {

PopupWindowState popup;

void noSnooze() {}
void (*snoozeHandler)() = noSnooze;

constexpr const char* kPopupClass = "TickwardenPopupWindowClass";
constexpr const char* kPopupTitle = "Tickwarden :: Popup Window";
constexpr int kPopupWidth = 240;
constexpr int kPopupHeight = 105;

// The read-only message box; a text that needs more lines than it shows
// makes it again with a vertical scroll bar (an edit control takes that
// style only when it is made).
constexpr DWORD kMessageBoxStyle =
    WS_CHILD | WS_VISIBLE | ES_READONLY | ES_AUTOVSCROLL | ES_MULTILINE | ES_CENTER;
constexpr RECT kMessageBoxPlace = {10, 20, 230, 80};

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
  DrawingResources& s = drawingResources();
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
  Settings& settings = currentSettings();
  settings.popupWindowX = position.x;
  settings.popupWindowY = position.y;
}

// WM_COMMAND: OK dismisses the window; Snooze hides it too and adds the
// reminder.
void onCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED)
    return;
  const HWND button = reinterpret_cast<HWND>(lParam);
  if (button == popup.okButton)
    hidePopupWindow();
  else if (button && button == popup.snoozeButton)
    runGuarded(GuardedStep{"snooze the reminder"}, [] { snoozeHandler(); });
}

int okButtonHeight() {
  RECT r{};
  GetWindowRect(popup.okButton, &r);
  return r.bottom - r.top;
}

void moveButton(HWND button, int left) {
  SetWindowPos(button, nullptr, left, kButtonTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// OK alone where it has always stood, or OK and Snooze side by side, the
// Snooze button as high as OK (whose height is the title height at creation).
void layOutButtons() {
  const int minutes = snoozeMinutes(currentSettings());
  if (minutes == 0) {
    if (popup.snoozeButton)
      DestroyWindow(popup.snoozeButton);
    popup.snoozeButton = nullptr;
    moveButton(popup.okButton, kOkAloneLeft);
    return;
  }
  const std::string caption = snoozeCaption(minutes);
  if (!popup.snoozeButton)
    popup.snoozeButton =
        CreateWindowExA(0, "BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                        kSnoozeLeft, kButtonTop, kSnoozeWidth, okButtonHeight(), popup.window,
                        nullptr, environment().moduleInstance, nullptr);
  else
    SetWindowTextA(popup.snoozeButton, caption.c_str());
  moveButton(popup.okButton, kPairLeft);
}

HWND makeMessageBox(DWORD scrollStyle) {
  const RECT& r = kMessageBoxPlace;
  const HWND box = CreateWindowExA(0, "EDIT", "", kMessageBoxStyle | scrollStyle, r.left, r.top,
                                   r.right - r.left, r.bottom - r.top, popup.window, nullptr,
                                   environment().moduleInstance, nullptr);
  givePluginFont(box, kRedrawAfterSetFont);
  return box;
}

bool messageBoxScrolls() {
  return (GetWindowLongA(popup.messageEdit, GWL_STYLE) & WS_VSCROLL) != 0;
}

// A new message box in the place of the old one, first among the children
// as the old one was.
void replaceMessageBox(DWORD scrollStyle) {
  const HWND old = popup.messageEdit;
  popup.messageEdit = makeMessageBox(scrollStyle);
  SetWindowPos(popup.messageEdit, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  DestroyWindow(old);
}

// The message box's font, measured in a memory context.
struct MessageFont {
  int lineHeight = 0;
  // 0 when some character has no width or the widths cannot be read.
  int narrowestCharacter = 0;
};

MessageFont measureFont(HWND box) {
  MemoryDcHandle dc(CreateCompatibleDC(nullptr));
  ScopedSelect font(dc.get(), reinterpret_cast<HFONT>(SendMessageA(box, WM_GETFONT, 0, 0)));
  MessageFont measured;
  TEXTMETRICA metrics{};
  if (GetTextMetricsA(dc.get(), &metrics))
    measured.lineHeight = metrics.tmHeight;
  INT widths[256 - 32] = {};
  if (GetCharWidth32A(dc.get(), 32, 255, widths))
    measured.narrowestCharacter = *std::min_element(std::begin(widths), std::end(widths));
  return measured;
}

// More wrapped lines than the message box shows whole.
bool textNeedsMoreLines(HWND box) {
  const LRESULT lines = SendMessageA(box, EM_GETLINECOUNT, 0, 0);
  RECT format{};
  SendMessageA(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  const int lineHeight = measureFont(box).lineHeight;
  return lineHeight > 0 && lines * lineHeight > format.bottom - format.top;
}

// More characters than the box could show in its rows even in its narrowest
// character: laying the text out without a scroll bar would be undone. A row
// holds at most its width in characters, and a blank and a line break.
bool surelyNeedsMoreLines(const std::string& text, const MessageFont& font) {
  if (font.lineHeight <= 0 || font.narrowestCharacter <= 0)
    return false;
  const RECT& r = kMessageBoxPlace;
  const size_t rows = static_cast<size_t>((r.bottom - r.top) / font.lineHeight);
  const size_t perRow = static_cast<size_t>((r.right - r.left) / font.narrowestCharacter) + 3;
  return text.size() > rows * perRow;
}

// Sets the message box's text. The box scrolls only when the text needs
// more lines than it shows; a text that only grew below one that needed
// them still does.
void setMessageText(const std::string& text, bool grown) {
  if ((messageBoxScrolls() && grown) ||
      surelyNeedsMoreLines(text, measureFont(popup.messageEdit))) {
    if (!messageBoxScrolls())
      replaceMessageBox(WS_VSCROLL);
    SetWindowTextA(popup.messageEdit, text.c_str());
    return;
  }
  if (messageBoxScrolls())
    replaceMessageBox(0);
  SetWindowTextA(popup.messageEdit, text.c_str());
  if (textNeedsMoreLines(popup.messageEdit)) {
    replaceMessageBox(WS_VSCROLL);
    SetWindowTextA(popup.messageEdit, text.c_str());
  }
}

// What the message box shows of the lines: a word-wrapped line costs the
// box time by the square of its length, so it is cut; what a snooze reminds
// of is not.
std::string shownLinesText() {
  return displayLines(shownText(popup.lines), kPopupLineLimit, kPopupTextLimit);
}

// The wheel goes to the window that has the keyboard; it scrolls a message
// box that has a scroll bar. A box hands a wheel it does not take to its
// parent, which must not hand it back.
LRESULT onMouseWheel(HWND window, WPARAM wParam, LPARAM lParam) {
  static bool handingOn = false;
  if (handingOn || !messageBoxScrolls())
    return DefWindowProcA(window, WM_MOUSEWHEEL, wParam, lParam);
  handingOn = true;
  const LRESULT result = SendMessageA(popup.messageEdit, WM_MOUSEWHEEL, wParam, lParam);
  handingOn = false;
  return result;
}

LRESULT CALLBACK handlePopupMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      MakeSticky(window);
      return 0;
    case WM_PAINT:
      paintFromImage(window, popup.image, kPopupWidth, kPopupHeight, drawPopupImage);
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
      onCommand(wParam, lParam);
      return 0;
    // The read-only message box asks for its colours as a static control.
    case WM_CTLCOLORSTATIC:
      return styledControlColors(reinterpret_cast<HDC>(wParam));
    case WM_LBUTTONDOWN:
      dragByTitleBand(window, lParam);
      return 0;
    case WM_MOUSEWHEEL:
      return onMouseWheel(window, wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// What the error box names when a message fails.
GuardedStep popupStep(UINT message) {
  switch (message) {
    case WM_CREATE:
      return {"create the popup window"};
    case WM_PAINT:
      return {"draw the popup window"};
    default:
      return {"handle a message of the popup window"};
  }
}

LRESULT CALLBACK popupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return guardWindowMessage(popupStep(message), handlePopupMessage, window, message, wParam,
                            lParam);
}

}  // namespace

const PopupWindowState& popupWindowState() {
  return popup;
}

void setSnoozeHandler(void (*snooze)()) {
  snoozeHandler = snooze;
}

bool createPopupWindow() {
  const PluginEnvironment& env = environment();
  if (!registerPluginWindowClass(kPopupClass, popupWindowProc, 0,
                                 "Error registering popup window class"))
    return false;

  // Until the first reconfigure places it, the window stands where it was made.
  const Settings& settings = currentSettings();
  const POINT place =
      reachablePosition(settings.popupWindowX, settings.popupWindowY, kPopupWidth, kPopupHeight);
  popup.window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopupClass, nullptr, WS_POPUP,
                                 place.x, place.y, kPopupWidth, kPopupHeight, nullptr, nullptr,
                                 env.moduleInstance, nullptr);
  if (!popup.window) {
    showErrorBox("Error creating popup window");
    return false;
  }

  popup.messageEdit = makeMessageBox(0);

  popup.okButton = CreateWindowExA(
      0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, kOkAloneLeft, kButtonTop, kOkWidth,
      drawingResources().titleHeight, popup.window, nullptr, env.moduleInstance, nullptr);
  layOutButtons();
  return true;
}

void destroyPopupWindow() {
  if (popup.window)
    DestroyWindow(popup.window);
  popup = PopupWindowState{};
  UnregisterClassA(kPopupClass, environment().moduleInstance);
}

void showPopupMessage(const char* text) {
  const std::string shown = text ? text : "";
  showPopupLines({PopupLine{shown, shown}});
}

void showPopupLines(const std::vector<PopupLine>& lines) {
  const bool below = popupShown();
  if (!below)
    popup.lines.clear();
  popup.lines.insert(popup.lines.end(), lines.begin(), lines.end());
  setMessageText(shownLinesText(), below);
  ++popup.additions;
  ShowWindow(popup.window, SW_SHOW);
}

bool popupShown() {
  return popup.window && IsWindowVisible(popup.window);
}

unsigned long popupAdditions() {
  return popup.additions;
}

std::string popupReminder() {
  return reminderText(popup.lines);
}

void hidePopupWindow() {
  ShowWindow(popup.window, SW_HIDE);
  popup.lines.clear();
}

void bringPopupToFront() {
  if (popupShown())
    SetWindowPos(popup.window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// A visible popup stays: its lines have not been answered yet.
void placePopupWindow() {
  if (!popup.window)
    return;
  const Settings& settings = currentSettings();
  placeReachably(popup.window, nullptr, settings.popupWindowX, settings.popupWindowY, SWP_NOZORDER);
  layOutButtons();
}

void refreshPopupWindow() {
  dropImage(popup.image, popup.window);
  givePluginFont(popup.messageEdit, kNoRedrawAfterSetFont);
  // Another font may need more lines, or fewer.
  if (popupShown())
    setMessageText(shownLinesText(), false);
}
