#include "system_error_text.h"

#include <vector>

namespace {

// The message of the system's table on one line, or an empty text (also for
// one too long for the buffer: the code is told all the same).
std::string systemMessage(DWORD code) {
  std::vector<char> buffer(1024);
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                     buffer.data(), static_cast<DWORD>(buffer.size()), nullptr);
  std::string text;
  for (DWORD i = 0; i < length && i < buffer.size(); ++i)
    if (buffer[i] != '\r')
      text += buffer[i] == '\n' ? ' ' : buffer[i];
  // The table's messages end with a full stop and a line break; the text is
  // set into a sentence of ours.
  while (!text.empty() && (text.back() == ' ' || text.back() == '.'))
    text.pop_back();
  return text;
}

}  // namespace

std::string systemErrorText(DWORD code) {
  if (code == ERROR_SUCCESS)
    return "the system gave no reason";
  const std::string number = "error " + std::to_string(code);
  const std::string message = systemMessage(code);
  return message.empty() ? number : message + " (" + number + ")";
}
