/*
 * Finds a running host by its window class, if asked by polling for a while, and passes it one
 * command as a WM_COPYDATA message, turning the reply into an ExecResult.
 */
#include "app/exec_client.h"

#include <algorithm>
#include <vector>

#include "app/host_window.h"

namespace {
constexpr UINT kExecTimeoutMs = 10000;
// How often a waiting client looks for the host window: short against a
// host's start, long enough to cost nothing.
constexpr DWORD kHostPollMs = 50;
}  // namespace

HWND findRunningHost() {
  return FindWindowA(kHostWindowClass, nullptr);
}

HWND waitForRunningHost(DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (HWND host = findRunningHost())
      return host;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it gives
    // 32.
    const DWORD waited = GetTickCount() - start;
    if (waited >= ms)
      return nullptr;
    // The last sleep is cut to the time left, so the wait does not overrun by a whole poll.
    Sleep(std::min(kHostPollMs, ms - waited));
  }
}

ExecResult sendCommandToHost(HWND host, const std::string& command) {
  if (!host || !IsWindow(host))
    return kExecNoHost;
  std::vector<char> bytes(command.begin(), command.end());
  bytes.push_back('\0');
  COPYDATASTRUCT data{};
  data.dwData = kCopyDataCommand;
  data.cbData = static_cast<DWORD>(bytes.size());
  data.lpData = bytes.data();
  DWORD_PTR accepted = FALSE;
  // A timeout or a hung host gives 0 here, and a host that declines answers FALSE; both become
  // kExecRefused.
  const LRESULT answered =
      SendMessageTimeoutA(host, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                          kExecTimeoutMs, &accepted);
  return answered && accepted ? kExecDelivered : kExecRefused;
}
