// Waiting for a condition without dispatching messages: for a helper thread
// that has no windows, or a test that waits on another thread or process.
// (pumpUntil in screenshot.h dispatches the calling thread's messages.)
#pragma once

#include <windows.h>

// Polls the condition every intervalMs until it holds; false when the time
// ran out first.
template <typename Condition>
bool pollUntil(Condition condition, DWORD timeoutMs, DWORD intervalMs = 2) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > timeoutMs)
      return false;
    Sleep(intervalMs);
  }
  return true;
}
