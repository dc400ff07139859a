#include "app/exec_client.h"

#include <vector>

#include "app/host_window.h"

namespace {
constexpr UINT kExecTimeoutMs = 10000;
}

HWND findRunningHost() {
  return FindWindowA(kHostWindowClass, nullptr);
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
  const LRESULT answered =
      SendMessageTimeoutA(host, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                          kExecTimeoutMs, &accepted);
  return answered && accepted ? kExecDelivered : kExecRefused;
}
