// A test window that records the host messages it receives.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct Received {
  UINT message;
  std::string text;  // for 10901: the string as it read during the call
};

class RecorderWindow {
 public:
  RecorderWindow();
  ~RecorderWindow();
  RecorderWindow(const RecorderWindow&) = delete;
  RecorderWindow& operator=(const RecorderWindow&) = delete;

  HWND handle() const { return window_; }
  const std::vector<Received>& received() const { return received_; }
  // Sends the host message 10001 with this window and the 0-ended list.
  void registerFor(std::vector<UINT> messages);
  // Runs inside the handler of a received host message.
  std::function<void(const Received&)> onReceive;

 private:
  static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
  std::vector<Received> received_;
};
