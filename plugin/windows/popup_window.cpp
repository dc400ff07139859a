#include "windows/popup_window.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "clock.h"
#include "guard/entry_guard.h"
#include "guard/message_table.h"
#include "model/display_text.h"
#include "model/snooze.h"
#include "module_state.h"
#include "plugin_environment.h"
#include "storage/settings.h"
#include "storage/unread_lines.h"
#include "ui/drawing_resources.h"
#include "ui/styled_drawing.h"
#include "ui/window_class.h"
#include "ui/window_state.h"
#include "windows/reachable_position.h"
#include "windows/window_places.h"

namespace {

// The window, from WM_NCCREATE to WM_NCDESTROY; all else it keeps on itself.
ModuleState<HWND> popupHandle;

void noSnooze() {}

// What a click on Snooze does, as start-up installs it.
struct SnoozeHook {
  void (*snooze)() = noSnooze;
};
ModuleState<SnoozeHook> snoozeHook;

// What a window that is not there shows: no controls, no lines.
const PopupWindowState kNoPopup{};

constexpr const char* kPopupClass = "TickwardenPopupWindowClass";
constexpr const char* kPopupTitle = "Tickwarden :: Popup Window";
constexpr int kPopupWidth = 240;
constexpr int kPopupHeight = 105;
// The Snooze button's caption when it opens the menu of snooze choices.
constexpr const char* kSnoozeMenuCaption = "Snooze...";

// The controls' IDs, handed over as their menu handles when they are made;
// WM_COMMAND and WM_DRAWITEM name the control by it.
enum ControlId : UINT {
  kMessageBoxId = 100,
  kOkId,
  kSnoozeId,
};

HMENU controlMenu(ControlId id) {
  return reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
}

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

// The snooze menu, destroyed with its owner.
using MenuHandle = UniqueHandle<HMENU, DestroyMenu>;

PopupWindowState* stateOf(HWND window) {
  return windowStateOf<PopupWindowState>(window);
}

PopupWindowState* popupWindow() {
  return stateOf(*popupHandle);
}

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

int okButtonHeight(const PopupWindowState& popup) {
  RECT r{};
  GetWindowRect(popup.okButton, &r);
  return r.bottom - r.top;
}

void moveButton(HWND button, int left) {
  SetWindowPos(button, nullptr, left, kButtonTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// OK alone where it has always stood, or OK and Snooze side by side, the
// Snooze button as high as OK (whose height is the title height at creation).
// With snooze choices the button opens their menu, and says so.
void layOutButtons(PopupWindowState& popup) {
  const int minutes = snoozeMinutes(currentSettings());
  const bool menu = !snoozeChoices(currentSettings()).choices.empty();
  if (minutes == 0 && !menu) {
    if (popup.snoozeButton)
      DestroyWindow(popup.snoozeButton);
    popup.snoozeButton = nullptr;
    moveButton(popup.okButton, kOkAloneLeft);
    return;
  }
  const std::string caption = menu ? kSnoozeMenuCaption : snoozeCaption(minutes);
  if (!popup.snoozeButton)
    popup.snoozeButton =
        CreateWindowExA(0, "BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                        kSnoozeLeft, kButtonTop, kSnoozeWidth, okButtonHeight(popup), popup.window,
                        controlMenu(kSnoozeId), environment().moduleInstance, nullptr);
  else
    SetWindowTextA(popup.snoozeButton, caption.c_str());
  moveButton(popup.okButton, kPairLeft);
}

HWND makeMessageBox(HWND window, DWORD scrollStyle) {
  const RECT& r = kMessageBoxPlace;
  const HWND box = CreateWindowExA(
      0, "EDIT", "", kMessageBoxStyle | scrollStyle, r.left, r.top, r.right - r.left,
      r.bottom - r.top, window, controlMenu(kMessageBoxId), environment().moduleInstance, nullptr);
  givePluginFont(box, kRedrawAfterSetFont);
  return box;
}

bool messageBoxScrolls(const PopupWindowState& popup) {
  return (GetWindowLongA(popup.messageEdit, GWL_STYLE) & WS_VSCROLL) != 0;
}

// A new message box in the place of the old one, first among the children
// as the old one was.
void replaceMessageBox(PopupWindowState& popup, DWORD scrollStyle) {
  const HWND old = popup.messageEdit;
  popup.messageEdit = makeMessageBox(popup.window, scrollStyle);
  SetWindowPos(popup.messageEdit, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  DestroyWindow(old);
}

// The message box's font, measured in a memory context.
struct MessageFont {
  int lineHeight = 0;
  // 0 when some character has no width or the widths cannot be read.
  int narrowestCharacter = 0;
  // Every byte's width; all 0 when they cannot be read.
  ByteWidths widths{};
};

MessageFont measureFont(HWND box) {
  MemoryDcHandle dc(CreateCompatibleDC(nullptr));
  ScopedSelect font(dc.get(), reinterpret_cast<HFONT>(SendMessageA(box, WM_GETFONT, 0, 0)));
  MessageFont measured;
  TEXTMETRICA metrics{};
  if (GetTextMetricsA(dc.get(), &metrics))
    measured.lineHeight = metrics.tmHeight;
  INT widths[256] = {};
  if (GetCharWidth32A(dc.get(), 0, 255, widths)) {
    std::copy(std::begin(widths), std::end(widths), measured.widths.begin());
    measured.narrowestCharacter = *std::min_element(std::begin(widths) + 32, std::end(widths));
  }
  return measured;
}

// What the box is handed of the text: a line too long for the box to wrap in
// time comes broken into rows of the box's width in its font, which the box
// then lays out as they are. Shorter lines the box wraps itself, as always.
std::string rowsForBox(HWND box, const std::string& text) {
  if (text.size() <= kPopupBoxWrapLength)
    return text;
  RECT format{};
  SendMessageA(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  return breakLongLines(text, kPopupBoxWrapLength, measureFont(box).widths,
                        format.right - format.left);
}

// A line that the box could not wrap in time: it needs more rows than the
// box shows, whatever the font.
bool hasLongLine(const std::string& text) {
  size_t start = 0;
  while (text.size() - start > kPopupBoxWrapLength) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos || end - start > kPopupBoxWrapLength)
      return true;
    start = end + 2;
  }
  return false;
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
void setMessageText(PopupWindowState& popup, const std::string& text, bool grown) {
  if ((messageBoxScrolls(popup) && grown) || hasLongLine(text) ||
      surelyNeedsMoreLines(text, measureFont(popup.messageEdit))) {
    if (!messageBoxScrolls(popup))
      replaceMessageBox(popup, WS_VSCROLL);
    SetWindowTextA(popup.messageEdit, rowsForBox(popup.messageEdit, text).c_str());
    return;
  }
  if (messageBoxScrolls(popup))
    replaceMessageBox(popup, 0);
  SetWindowTextA(popup.messageEdit, text.c_str());
  if (textNeedsMoreLines(popup.messageEdit)) {
    replaceMessageBox(popup, WS_VSCROLL);
    SetWindowTextA(popup.messageEdit, text.c_str());
  }
}

// What the message box shows of the lines: each whole up to the longest
// text a command line carries, and all of them up to a limit that the box
// lays out in time; what a snooze reminds of is never cut.
std::string shownLinesText(const PopupWindowState& popup) {
  return displayLines(shownText(popup.lines), kPopupLineLimit, kPopupTextLimit);
}

// WM_NCCREATE: the window's state goes onto it before any other message.
LRESULT onNcCreate(HWND window, WPARAM wParam, LPARAM lParam) {
  attachWindowState<PopupWindowState>(window, *popupHandle).window = window;
  return DefWindowProcA(window, WM_NCCREATE, wParam, lParam);
}

// WM_NCDESTROY: the state, its image and its lines go with the window.
LRESULT onNcDestroy(HWND window, WPARAM wParam, LPARAM lParam) {
  detachWindowState<PopupWindowState>(window, *popupHandle);
  return DefWindowProcA(window, WM_NCDESTROY, wParam, lParam);
}

// WM_CREATE: the host keeps the window on the desktop.
LRESULT onCreate(HWND window, WPARAM, LPARAM) {
  MakeSticky(window);
  return 0;
}

LRESULT onPaint(HWND window, WPARAM, LPARAM) {
  if (PopupWindowState* popup = stateOf(window))
    paintFromImage(window, popup->image, kPopupWidth, kPopupHeight, drawPopupImage);
  return 0;
}

// WM_WINDOWPOSCHANGED: remember where the window stands.
LRESULT onWindowPosChanged(HWND, WPARAM, LPARAM lParam) {
  const auto& position = *reinterpret_cast<const WINDOWPOS*>(lParam);
  notePopupWindowMoved(position.x, position.y);
  return 0;
}

// WM_DRAWITEM: the two owner-drawn buttons, by their IDs.
LRESULT onDrawItem(HWND, WPARAM, LPARAM lParam) {
  const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (item.CtlID == kOkId || item.CtlID == kSnoozeId)
    drawStyledButton(item);
  return 0;
}

// WM_COMMAND, by the button's ID: OK dismisses the window; Snooze hides it
// too and adds the reminder.
LRESULT onCommand(HWND, WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != BN_CLICKED)
    return 0;
  switch (LOWORD(wParam)) {
    case kOkId:
      hidePopupWindow();
      break;
    case kSnoozeId:
      runGuarded(GuardedStep{"snooze the reminder"}, [] { snoozeHook->snooze(); });
      break;
    default:
      break;
  }
  return 0;
}

// The read-only message box asks for its colours as a static control.
LRESULT onStaticColors(HWND, WPARAM wParam, LPARAM) {
  return styledControlColors(reinterpret_cast<HDC>(wParam));
}

LRESULT onLeftButtonDown(HWND window, WPARAM, LPARAM lParam) {
  dragByTitleBand(window, lParam);
  return 0;
}

// The wheel goes to the window that has the keyboard; it scrolls a message
// box that has a scroll bar. A box hands a wheel it does not take to its
// parent, which must not hand it back.
LRESULT onMouseWheel(HWND window, WPARAM wParam, LPARAM lParam) {
  PopupWindowState* popup = stateOf(window);
  if (!popup || popup->handingOnWheel || !messageBoxScrolls(*popup))
    return DefWindowProcA(window, WM_MOUSEWHEEL, wParam, lParam);
  popup->handingOnWheel = true;
  const LRESULT result = SendMessageA(popup->messageEdit, WM_MOUSEWHEEL, wParam, lParam);
  popup->handingOnWheel = false;
  return result;
}

constexpr const char* kOtherStep = "handle a message of the popup window";

const MessageRow kMessageRows[] = {
    {WM_NCCREATE, kOtherStep, onNcCreate},
    {WM_CREATE, "create the popup window", onCreate},
    {WM_PAINT, "draw the popup window", onPaint},
    {WM_WINDOWPOSCHANGED, kOtherStep, onWindowPosChanged},
    {WM_DRAWITEM, kOtherStep, onDrawItem},
    {WM_COMMAND, kOtherStep, onCommand},
    {WM_CTLCOLORSTATIC, kOtherStep, onStaticColors},
    {WM_LBUTTONDOWN, kOtherStep, onLeftButtonDown},
    {WM_MOUSEWHEEL, kOtherStep, onMouseWheel},
    {WM_NCDESTROY, kOtherStep, onNcDestroy},
};
const MessageTable kMessageTable = messageTable(kMessageRows, kOtherStep);

LRESULT CALLBACK popupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return runMessageTable(kMessageTable, window, message, wParam, lParam);
}

}  // namespace

const PopupWindowState& popupWindowState() {
  const PopupWindowState* popup = popupWindow();
  return popup ? *popup : kNoPopup;
}

void setSnoozeHandler(void (*snooze)()) {
  snoozeHook->snooze = snooze;
}

bool createPopupWindow() {
  if (!registerPluginWindowClass(kPopupClass, popupWindowProc, 0,
                                 "Error registering popup window class"))
    return false;

  // Until the first reconfigure places it, the window stands where it was made.
  const POINT stored = popupWindowPlace();
  const POINT place = reachablePosition(stored.x, stored.y, kPopupWidth, kPopupHeight);
  const HWND window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopupClass, nullptr,
                                      WS_POPUP, place.x, place.y, kPopupWidth, kPopupHeight,
                                      nullptr, nullptr, environment().moduleInstance, nullptr);
  PopupWindowState* popup = stateOf(window);
  if (!popup) {
    showErrorBox("Error creating popup window");
    return false;
  }

  popup->messageEdit = makeMessageBox(window, 0);
  popup->okButton =
      CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, kOkAloneLeft,
                      kButtonTop, kOkWidth, drawingResources().titleHeight, window,
                      controlMenu(kOkId), environment().moduleInstance, nullptr);
  layOutButtons(*popup);
  return true;
}

void destroyPopupWindow() {
  if (const HWND window = *popupHandle)
    DestroyWindow(window);
  UnregisterClassA(kPopupClass, environment().moduleInstance);
}

void showPopupMessage(const char* text, const CivilMinute& due) {
  const std::string shown = text ? text : "";
  showPopupLines({PopupLine{shown, shown, due}});
}

void showPopupMessage(const char* text) {
  showPopupMessage(text, localNow().minute);
}

void showPopupLines(const std::vector<PopupLine>& lines) {
  PopupWindowState* popup = popupWindow();
  if (!popup)
    return;
  const bool below = popupShown();
  if (!below)
    popup->lines.clear();
  const size_t stored = popup->lines.size();
  popup->lines.insert(popup->lines.end(), lines.begin(), lines.end());
  // Stored as they are shown, so that a crash keeps them too.
  writeUnreadLines(environment().unreadFilePath, popup->lines, stored);
  setMessageText(*popup, shownLinesText(*popup), below);
  ++popup->additions;
  ShowWindow(popup->window, SW_SHOW);
}

void showUnreadPopupLines() {
  const std::vector<PopupLine> lines = readUnreadLines(environment().unreadFilePath);
  if (!lines.empty())
    showPopupLines(lines);
}

bool popupShown() {
  const HWND window = *popupHandle;
  return window && IsWindowVisible(window);
}

unsigned long popupAdditions() {
  return popupWindowState().additions;
}

std::string popupReminder() {
  return reminderText(popupWindowState().lines);
}

int choosePopupMenuItem(const std::vector<std::string>& captions) {
  PopupWindowState* popup = popupWindow();
  if (!popup || !popup->snoozeButton || captions.empty())
    return -1;
  MenuHandle menu(CreatePopupMenu());
  if (!menu)
    return -1;
  for (size_t i = 0; i < captions.size(); ++i)
    AppendMenuA(menu.get(), MF_STRING, i + 1, captions[i].c_str());
  RECT button{};
  GetWindowRect(popup->snoozeButton, &button);
  // A menu whose owner is not in the foreground would not close when the
  // user clicks elsewhere; the posted message lets it close at once.
  SetForegroundWindow(popup->window);
  const BOOL picked =
      TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN,
                     button.left, button.bottom, 0, popup->window, nullptr);
  PostMessageA(popup->window, WM_NULL, 0, 0);
  return picked > 0 && static_cast<size_t>(picked) <= captions.size() ? picked - 1 : -1;
}

void hidePopupWindow() {
  PopupWindowState* popup = popupWindow();
  if (!popup)
    return;
  ShowWindow(popup->window, SW_HIDE);
  if (!popup->lines.empty())
    clearUnreadLines(environment().unreadFilePath);
  popup->lines.clear();
}

void bringPopupToFront() {
  if (popupShown())
    SetWindowPos(*popupHandle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// A visible popup stays: its lines have not been answered yet.
void placePopupWindow() {
  PopupWindowState* popup = popupWindow();
  if (!popup)
    return;
  const POINT stored = popupWindowPlace();
  placeReachably(popup->window, nullptr, stored.x, stored.y, SWP_NOZORDER);
  layOutButtons(*popup);
}

void refreshPopupWindow() {
  PopupWindowState* popup = popupWindow();
  if (!popup)
    return;
  dropImage(popup->image, popup->window);
  givePluginFont(popup->messageEdit, kNoRedrawAfterSetFont);
  // Another font may need more lines, or fewer.
  if (popupShown())
    setMessageText(*popup, shownLinesText(*popup), false);
}
