/*
 * Keeps one popup window, with a read-only text box and an OK button, whose handles live in the
 * plugin state. createPopupWindow makes it hidden; showPopupMessage then sets the text and shows
 * it, and OK only hides it, so the same window serves one message after another until
 * destroyPopupWindow. Messages arrive at popupWindowProc, which hands handlePopupMessage to
 * guardWindowMessage together with the step to name on failure. Painting copies from a bitmap
 * drawn at the first WM_PAINT.
 */
#include "schedule/popup_window.h"

#include "host/entry_guard.h"
#include "platform.h"
#include "plugin_state.h"
#include "window_class.h"
#include "windows/reachable_position.h"

namespace {

constexpr const char* kPopupClass = "TickwardenPopupWindowClass";
constexpr const char* kPopupTitle = "Tickwarden :: Popup Window";
constexpr int kPopupWidth = 240;
constexpr int kPopupHeight = 105;
// SC_MOVE with HTCAPTION: a move that follows the mouse.
constexpr WPARAM kMoveByCaption = 0xF012;

// The background, the title band and its text, drawn once into popupImage.
void buildPopupImage(HDC paintDc, HDC memoryDc) {
  PluginState& s = pluginState();
  // Made compatible with the paint DC, not the memory DC: a new memory DC holds a monochrome
  // bitmap, and a bitmap compatible with it would have no colours.
  s.popupImage.reset(CreateCompatibleBitmap(paintDc, kPopupWidth, kPopupHeight));
  // Stays selected on return, because paintPopupWindow copies from this DC next.
  SelectObject(memoryDc, s.popupImage.get());
  RECT whole = {0, 0, kPopupWidth, kPopupHeight};
  MakeStyleGradient(memoryDc, &whole, s.normalStyle.item(), true);
  RECT title = {2, 2, kPopupWidth - 2, s.titleHeight};
  MakeStyleGradient(memoryDc, &title, s.selectedStyle.item(), false);
  ScopedSelect font(memoryDc, s.pluginFont.get());
  SetBkMode(memoryDc, TRANSPARENT);
  SetTextColor(memoryDc, s.selectedStyle.textColor());
  DrawTextA(memoryDc, kPopupTitle, -1, &title, DT_CENTER);
}

// WM_PAINT: copy the invalid rectangle from the cached image.
void paintPopupWindow(HWND window) {
  PluginState& s = pluginState();
  PAINTSTRUCT paint;
  HDC paintDc = BeginPaint(window, &paint);
  {
    MemoryDcHandle memoryDc(CreateCompatibleDC(paintDc));
    // Both branches below select the image, so the DC's own bitmap is noted first.
    HGDIOBJ previous = GetCurrentObject(memoryDc.get(), OBJ_BITMAP);
    if (!s.popupImage)
      buildPopupImage(paintDc, memoryDc.get());
    else
      SelectObject(memoryDc.get(), s.popupImage.get());
    const RECT& r = paint.rcPaint;
    // The image is as large as the window, so source and target share coordinates: an invalid
    // rectangle from (95, 85) to (145, 100) copies 50 by 15 pixels from (95, 85).
    BitBlt(paintDc, r.left, r.top, r.right - r.left, r.bottom - r.top, memoryDc.get(), r.left,
           r.top, SRCCOPY);
    // Frees the image from the DC: a bitmap cannot be deleted while it is selected, nor be
    // selected into a second DC.
    SelectObject(memoryDc.get(), previous);
  }
  EndPaint(window, &paint);
}

// WM_WINDOWPOSCHANGED: remember where the window stands.
void onPositionChanged(const WINDOWPOS& position) {
  // createPopupWindow reads these two settings as the starting place of the next window.
  pluginState().settings.popupWindowX = position.x;
  pluginState().settings.popupWindowY = position.y;
}

// WM_COMMAND: the OK button hides the window.
void onCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  // The control's handle is compared too, since BN_CLICKED is 0 and the code alone would not
  // single out the OK button.
  if (HIWORD(wParam) == BN_CLICKED && reinterpret_cast<HWND>(lParam) == pluginState().popupOkButton)
    ShowWindow(window, SW_HIDE);
}

// WM_CTLCOLORSTATIC: the read-only message box in the normal style's colours.
LRESULT onControlColor(HDC dc) {
  const PluginState& s = pluginState();
  SetTextColor(dc, s.normalStyle.textColor());
  SetBkMode(dc, TRANSPARENT);
  // The system does not delete a brush returned here; it stays the plugin state's.
  return reinterpret_cast<LRESULT>(s.normalFillBrush.get());
}

// WM_LBUTTONDOWN: a press in the title band drags the window.
void onLeftButtonDown(HWND window, LPARAM lParam) {
  const unsigned y = HIWORD(lParam);
  // The title band ends where buildPopupImage ends it: with a title height of 18, a press at y 17
  // drags and one at y 18 does not.
  if (static_cast<int>(y) < pluginState().titleHeight)
    PostMessageA(window, WM_SYSCOMMAND, kMoveByCaption, 0);
}

LRESULT CALLBACK handlePopupMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Runs inside CreateWindowExA, before popupWindow is assigned, so it must use the handle
      // passed in.
      MakeSticky(window);
      return 0;
    case WM_PAINT:
      paintPopupWindow(window);
      return 0;
    case WM_WINDOWPOSCHANGED:
      onPositionChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
      // Not passed to DefWindowProcA, so the window gets no WM_MOVE or WM_SIZE.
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
    case WM_CTLCOLORSTATIC:
      return onControlColor(reinterpret_cast<HDC>(wParam));
    case WM_LBUTTONDOWN:
      onLeftButtonDown(window, lParam);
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
  // Without WS_VISIBLE the window stays hidden until the first message.
  s.popupWindow = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopupClass, nullptr, WS_POPUP,
                                  place.x, place.y, kPopupWidth, kPopupHeight, nullptr, nullptr,
                                  s.moduleInstance, nullptr);
  if (!s.popupWindow) {
    showErrorBox("Error creating popup window");
    return false;
  }

  // Ends at y 80, above the button at 85, and leaves 10 pixels free on either side (10 + 220 = 230
  // of 240).
  s.popupMessageEdit = CreateWindowExA(
      0, "EDIT", "",
      WS_CHILD | WS_VISIBLE | ES_READONLY | ES_AUTOVSCROLL | ES_MULTILINE | ES_CENTER, 10, 20, 220,
      60, s.popupWindow, nullptr, s.moduleInstance, nullptr);
  // The control borrows the font and does not own it, so the font must outlive the control.
  SendMessageA(s.popupMessageEdit, WM_SETFONT, reinterpret_cast<WPARAM>(s.pluginFont.get()), 256);

  // BS_OWNERDRAW sends the drawing to the parent as WM_DRAWITEM. The button is centred: 95 + 50 +
  // 95 = 240.
  s.popupOkButton =
      CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 95, 85, 50,
                      s.titleHeight, s.popupWindow, nullptr, s.moduleInstance, nullptr);
  return true;
}

void destroyPopupWindow() {
  PluginState& s = pluginState();
  // Destroying the parent destroys both controls, so their handles are only cleared below.
  if (s.popupWindow)
    DestroyWindow(s.popupWindow);
  s.popupWindow = nullptr;
  s.popupMessageEdit = nullptr;
  s.popupOkButton = nullptr;
  s.popupImage.reset();
  // Comes after the window is destroyed: a class cannot be unregistered while a window of it
  // exists.
  UnregisterClassA(kPopupClass, s.moduleInstance);
}

void showPopupMessage(const char* text) {
  const PluginState& s = pluginState();
  // Replaces the earlier text, before the window shows so that the old one does not appear first.
  SetWindowTextA(s.popupMessageEdit, text);
  ShowWindow(s.popupWindow, SW_SHOW);
}

void drawStyledButton(const DRAWITEMSTRUCT& item) {
  PluginState& s = pluginState();
  StyleCopy& style = (item.itemState & ODS_SELECTED) ? s.selectedStyle : s.normalStyle;
  RECT rect = item.rcItem;
  MakeStyleGradient(item.hDC, &rect, style.item(), true);
  // The item's DC is the system's: put its font back so that it never holds ours.
  ScopedSelect font(item.hDC, s.pluginFont.get());
  SetTextColor(item.hDC, style.textColor());
  SetBkMode(item.hDC, TRANSPARENT);
  // Holds 19 characters and the terminating null; a longer caption is cut.
  char caption[20] = {};
  GetWindowTextA(item.hwndItem, caption, sizeof caption);
  DrawTextA(item.hDC, caption, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}
