/*
 * Owns the host's main window and the work that arrives through it. Commands from another process
 * are queued by WM_COPYDATA and run from a posted message; runHostCommand then handles the host's
 * own two and broadcasts the rest to the registered windows. Settings work is likewise posted to
 * the window, so it runs after the current message. One static HostWindowState, reached through
 * host(), is shared by these functions without a lock, so it belongs to the window's thread.
 */
#include "app/host_window.h"

#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/error_box.h"
#include "app/registrations.h"
#include "host_api.h"
#include "settings/settings_store.h"
#include "style/style.h"

namespace {

// Posted to itself: run the commands queued by WM_COPYDATA.
constexpr UINT kMsgRunQueuedCommands = WM_APP + 1;
// Posted to itself when the settings store has work for the end of a message.
constexpr UINT kMsgEndOfMessageSettings = WM_APP + 2;

struct HostWindowState {
  HWND window = nullptr;
  std::function<void()> closeHandler;
  std::deque<std::string> queuedCommands;
  std::set<HWND> stickyWindows;
};

HostWindowState& host() {
  static HostWindowState state;
  return state;
}

// With a handler set, the window stays until that handler, or what it sets off, destroys it.
void closeHost() {
  if (host().closeHandler)
    host().closeHandler();
  else
    destroyHostWindow();
}

// Message 10001: wParam the window, lParam its 0-ended list of messages.
LRESULT onRegisterMessages(WPARAM wParam, LPARAM lParam) {
  // The list is read straight through the pointer, so the sender must be in this process.
  registerMessages(reinterpret_cast<HWND>(wParam), reinterpret_cast<const UINT*>(lParam));
  return 0;
}

// A command from "blackbox.exe -exec": copied, then run once the sender has
// been answered, so that a slow plug-in never holds up the sending process.
LRESULT onCopyData(HWND window, const COPYDATASTRUCT* data) {
  if (!data || data->dwData != kCopyDataCommand || !data->lpData)
    return FALSE;
  const char* bytes = static_cast<const char*>(data->lpData);
  // The data is valid only while this message is handled, so the bytes are copied.
  std::string command(bytes, data->cbData);
  // Cuts at the first zero byte, if there is one: "@Host.Quit" sent with its terminator has 11
  // bytes and becomes 10 characters.
  command.resize(command.find('\0') == std::string::npos ? command.size() : command.find('\0'));
  host().queuedCommands.push_back(command);
  PostMessageA(window, kMsgRunQueuedCommands, 0, 0);
  return TRUE;
}

// Each queued command posts one message, but the first to arrive empties the queue and the later
// ones then find nothing to do.
void onRunQueuedCommands() {
  while (!host().queuedCommands.empty()) {
    // Taken off the queue before it runs, because the command may close the host, which can clear
    // the queue, or let in another WM_COPYDATA that extends it.
    const std::string command = std::move(host().queuedCommands.front());
    host().queuedCommands.pop_front();
    runHostCommand(command.c_str());
  }
}

void onPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ previousFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  DrawTextA(dc, "Host running. Close this window to stop it.", -1, &client,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, previousFont);
  EndPaint(window, &paint);
}

LRESULT CALLBACK hostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kHostMsgRegisterMessages:
      return onRegisterMessages(wParam, lParam);
    case WM_COPYDATA:
      return onCopyData(window, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case kMsgRunQueuedCommands:
      onRunQueuedCommands();
      return 0;
    case kMsgEndOfMessageSettings:
      endOfMessageSettings();
      return 0;
    case WM_PAINT:
      onPaint(window);
      return 0;
    case WM_CLOSE:
      closeHost();
      return 0;
    case WM_DESTROY:
      // Covers a window destroyed by other means than destroyHostWindow, which has already cleared
      // the field by this point.
      if (host().window == window)
        host().window = nullptr;
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

HWND createHostWindow(HINSTANCE instance) {
  if (host().window)
    return host().window;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = hostWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  windowClass.lpszClassName = kHostWindowClass;
  // The class stays registered after the window is destroyed, so creating the window a second time
  // meets this error and can go on.
  if (!RegisterClassA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    return nullptr;
  // Bottom left, out of the way of plug-in windows, which start at the top left.
  constexpr int kWidth = 320;
  constexpr int kHeight = 90;
  // Stays in use if the query below fails: the window then goes to x = 20 and y = 768 - 90 - 20 =
  // 658.
  RECT workArea{0, 0, 1024, 768};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
  host().window = CreateWindowExA(0, kHostWindowClass, "Tickwarden host",
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                  workArea.left + 20, workArea.bottom - kHeight - 20, kWidth,
                                  kHeight, nullptr, nullptr, instance, nullptr);
  return host().window;
}

void destroyHostWindow() {
  HWND window = host().window;
  // Cleared before DestroyWindow, so GetBBWnd gives null to code that runs during the destruction.
  host().window = nullptr;
  host().queuedCommands.clear();
  if (window && IsWindow(window))
    DestroyWindow(window);
}

void setHostCloseHandler(std::function<void()> handler) {
  host().closeHandler = std::move(handler);
}

void broadcastCommand(const char* command) {
  if (!command)
    return;
  // Each receiver gets a copy of its own that lives through its call, so
  // neither the caller nor an earlier receiver can change what it reads.
  const std::string text(command);
  for (HWND window : windowsRegisteredFor(kHostMsgBroadcast)) {
    // An earlier receiver may have destroyed this window since the list was made.
    if (!IsWindow(window))
      continue;
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    SendMessageA(window, kHostMsgBroadcast, 0, reinterpret_cast<LPARAM>(copy.data()));
  }
}

void broadcastReconfigure() {
  // The style is reloaded first, so that windows told to reconfigure read the new one.
  showStyleProblems(reloadHostStyle());
  for (HWND window : windowsRegisteredFor(kHostMsgReconfigure)) {
    if (IsWindow(window))
      SendMessageA(window, kHostMsgReconfigure, 0, 0);
  }
}

void runHostCommand(const char* command) {
  if (!command)
    return;
  const std::string text(command);
  if (text == kHostCommandReconfigure)
    broadcastReconfigure();
  else if (text == kHostCommandQuit)
    closeHost();
  else
    broadcastCommand(text.c_str());
}

void requestEndOfMessageSettings() {
  // Posted rather than run here, so the caller finishes its own message first; without a window
  // the request is dropped.
  if (host().window)
    PostMessageA(host().window, kMsgEndOfMessageSettings, 0, 0);
}

void showStyleProblems(const std::vector<std::string>& problems) {
  if (problems.empty())
    return;
  std::string text = "These lines of the style file " + styleFilePath() + " were not understood:";
  for (const std::string& problem : problems)
    text += "\n" + problem;
  showErrorBox(text);
}

bool isStickyWindow(HWND window) {
  return host().stickyWindows.count(window) != 0;
}

extern "C" {
HWND GetBBWnd() {
  return host().window;
}

void MakeSticky(HWND window) {
  if (window)
    host().stickyWindows.insert(window);
}
}
