// A window that records the host messages it receives (10000 to 11999), to
// stand in for the host window, the slit or a plug-in window, and the
// comparison of what it received with an expected sequence: a static table,
// ended by an entry of message 0, that names the parts to compare.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct RecordedMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::string text;           // 10901: the command string as it read during the call
  std::vector<UINT> numbers;  // 10001: the message list, without its ending 0
};

// Which parts of a received message must equal the expected one; the message
// number always must.
enum MessageParts : unsigned {
  kWParam = 1,
  kLParam = 2,
  kText = 4,
  kNumbers = 8,
  // The window named at the comparison, for handles that no table can hold.
  kWParamIsWindow = 16,
  kLParamIsWindow = 32,
  // The message may be missing.
  kOptional = 64,
};

struct ExpectedMessage {
  UINT message = 0;
  unsigned parts = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  const char* text = nullptr;
  std::vector<UINT> numbers = {};
};

// The sequence of no message at all.
extern const ExpectedMessage kNoMessages[];

class RecorderWindow {
 public:
  RecorderWindow();
  ~RecorderWindow();
  RecorderWindow(const RecorderWindow&) = delete;
  RecorderWindow& operator=(const RecorderWindow&) = delete;

  HWND handle() const { return window_; }
  const std::vector<RecordedMessage>& messages() const { return messages_; }
  void clear() { messages_.clear(); }
  // Sends the host window message 10001 with this window and the list.
  void registerWithHost(std::vector<UINT> messages) const;
  // Runs inside the handler of every recorded message.
  std::function<void(const RecordedMessage&)> onMessage;

 private:
  static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
  std::vector<RecordedMessage> messages_;
};

// Compares what the recorder received with the table, then forgets it. A
// failure names the first message that differed. `window` is the handle that
// kWParamIsWindow and kLParamIsWindow stand for.
testing::AssertionResult receivedInOrder(RecorderWindow& recorder, const ExpectedMessage* expected,
                                         HWND window = nullptr);
