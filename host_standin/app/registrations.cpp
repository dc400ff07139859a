/*
 * Keeps pairs of message number and window in one list, in order of registration. registerMessages
 * adds the pairs that are not there yet, and windowsRegisteredFor drops those of destroyed windows
 * before it answers.
 */
#include "app/registrations.h"

#include <algorithm>
#include <utility>

namespace {

// A registration list longer than this is taken as a missing terminator.
constexpr size_t kMaxMessagesPerRegistration = 256;

std::vector<std::pair<UINT, HWND>>& registrations() {
  static std::vector<std::pair<UINT, HWND>> list;
  return list;
}

}  // namespace

void registerMessages(HWND window, const UINT* messages) {
  if (!window || !messages)
    return;
  auto& list = registrations();
  for (size_t i = 0; i < kMaxMessagesPerRegistration && messages[i] != 0; ++i) {
    const std::pair<UINT, HWND> entry{messages[i], window};
    if (std::find(list.begin(), list.end(), entry) == list.end())
      list.push_back(entry);
  }
}

std::vector<HWND> windowsRegisteredFor(UINT message) {
  auto& list = registrations();
  // Prunes the pairs of every message, not only of the one asked for.
  list.erase(
      std::remove_if(list.begin(), list.end(),
                     [](const std::pair<UINT, HWND>& entry) { return !IsWindow(entry.second); }),
      list.end());
  // A separate list, so a receiver can register more windows while the caller is still going
  // through this one.
  std::vector<HWND> windows;
  for (const auto& entry : list)
    if (entry.first == message)
      windows.push_back(entry.second);
  return windows;
}

void clearRegistrations() {
  registrations().clear();
}
