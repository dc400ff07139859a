/*
 * Records the host messages a window receives and compares them with an expected list.
 * registerWithHost asks the host for messages, proc stores a copy of each one in the host's range,
 * and receivedInOrder takes the stored ones out and reports the first difference. Windows delivers
 * to proc through a pointer to the RecorderWindow, so the object must stay at its address while
 * its window lives.
 */
#include "support/recorder_window.h"

#include <sstream>

#include "host_api.h"

namespace {

constexpr const char* kRecorderClass = "TickwardenTestRecorder";
constexpr UINT kFirstHostMessage = 10000;
constexpr UINT kLastHostMessage = 11999;

std::string describe(const RecordedMessage& m) {
  std::ostringstream out;
  out << m.message << " (wParam " << m.wParam << ", lParam " << m.lParam;
  if (m.message == kHostMsgBroadcast)
    out << ", \"" << m.text << "\"";
  for (UINT n : m.numbers)
    out << " " << n;
  out << ")";
  return out.str();
}

// Prints just the parts that matches would check, with the real handle in place of a window flag,
// so a failure text shows what was compared.
std::string describe(const ExpectedMessage& e, HWND window) {
  std::ostringstream out;
  out << e.message;
  if (e.parts & (kWParam | kWParamIsWindow))
    out << " wParam "
        << ((e.parts & kWParamIsWindow) ? reinterpret_cast<WPARAM>(window) : e.wParam);
  if (e.parts & (kLParam | kLParamIsWindow))
    out << " lParam "
        << ((e.parts & kLParamIsWindow) ? reinterpret_cast<LPARAM>(window) : e.lParam);
  if (e.parts & kText)
    out << " \"" << e.text << "\"";
  if (e.parts & kNumbers)
    for (UINT n : e.numbers)
      out << " " << n;
  return out.str();
}

// A part whose flag is not set is not compared: with no flags, the message number alone decides.
bool matches(const RecordedMessage& m, const ExpectedMessage& e, HWND window) {
  if (m.message != e.message)
    return false;
  if ((e.parts & kWParam) && m.wParam != e.wParam)
    return false;
  if ((e.parts & kLParam) && m.lParam != e.lParam)
    return false;
  if ((e.parts & kWParamIsWindow) && m.wParam != reinterpret_cast<WPARAM>(window))
    return false;
  if ((e.parts & kLParamIsWindow) && m.lParam != reinterpret_cast<LPARAM>(window))
    return false;
  if ((e.parts & kText) && m.text != e.text)
    return false;
  if ((e.parts & kNumbers) && m.numbers != e.numbers)
    return false;
  return true;
}

}  // namespace

// Message 0 ends an expected list, so a list that starts with it expects nothing.
const ExpectedMessage kNoMessages[] = {{0}};

RecorderWindow::RecorderWindow() {
  // The static runs the registration once per process; later recorders reuse the class.
  static const bool registered = [] {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kRecorderClass;
    return RegisterClassA(&windowClass) != 0;
  }();
  (void)registered;
  // The object's address travels as the creation parameter, from which proc picks it up at
  // WM_NCCREATE.
  window_ = CreateWindowExA(0, kRecorderClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            GetModuleHandleA(nullptr), this);
}

RecorderWindow::~RecorderWindow() {
  // A test may have destroyed the window already.
  if (IsWindow(window_))
    DestroyWindow(window_);
}

void RecorderWindow::registerWithHost(std::vector<UINT> messages) const {
  // The host's list ends at a zero. The vector is the function's own copy, and SendMessageA
  // returns only after the message is handled, so the data outlives its use.
  messages.push_back(0);
  SendMessageA(GetBBWnd(), kHostMsgRegisterMessages, reinterpret_cast<WPARAM>(window_),
               reinterpret_cast<LPARAM>(messages.data()));
}

LRESULT CALLBACK RecorderWindow::proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<RecorderWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Messages that arrive before WM_NCCREATE find no object yet and take the default path too.
  if (!self || message < kFirstHostMessage || message > kLastHostMessage)
    return DefWindowProcA(window, message, wParam, lParam);
  RecordedMessage record{message, wParam, lParam, {}, {}};
  // The sender's pointers are good only during the message, so the text and the number list are
  // copied now. A list of 10001, 10002, 0 is kept as two numbers.
  if (message == kHostMsgBroadcast && lParam)
    record.text = reinterpret_cast<const char*>(lParam);
  if (message == kHostMsgRegisterMessages && lParam)
    for (const UINT* m = reinterpret_cast<const UINT*>(lParam); *m; ++m)
      record.numbers.push_back(*m);
  // Stored before the handler runs, so messages the handler causes come after this one.
  self->messages_.push_back(record);
  // A copy: the handler may send this window more messages.
  if (self->onMessage)
    self->onMessage(record);
  return 0;
}

testing::AssertionResult receivedInOrder(RecorderWindow& recorder, const ExpectedMessage* expected,
                                         HWND window) {
  // Taken out and cleared first, so the next check starts empty even when this one fails.
  const std::vector<RecordedMessage> received = recorder.messages();
  recorder.clear();
  size_t next = 0;
  // Walks both lists without going back. For received A, C and expected A, optional B, C, the A
  // matches, B is passed over with next still at 1, and C matches. An optional entry that does
  // match uses up its message, so optional A then required A needs two.
  for (; expected->message != 0; ++expected) {
    if (next < received.size() && matches(received[next], *expected, window)) {
      ++next;
      continue;
    }
    if (expected->parts & kOptional)
      continue;
    if (next == received.size())
      return testing::AssertionFailure() << "message " << next << ": expected "
                                         << describe(*expected, window) << ", but no more came";
    return testing::AssertionFailure()
           << "message " << next << ": expected " << describe(*expected, window) << ", got "
           << describe(received[next]);
  }
  // Messages left over after the last expected one are a failure too.
  if (next < received.size())
    return testing::AssertionFailure()
           << "message " << next << ": expected no more, got " << describe(received[next]);
  return testing::AssertionSuccess();
}
