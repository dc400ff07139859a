#include "model/display_text.h"

namespace {

bool isContinuationByte(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

bool isLeadByte(unsigned char c) {
  return c >= 0xC0;
}

// Where a cut before byte `at` (inside the text) falls back to so that it
// splits no character: before the UTF-8 sequence that `at` is inside of, and
// before a CR whose LF would be left alone. Bytes that follow no lead byte
// are no UTF-8 sequence, so the cut stays at `at`.
size_t characterBoundary(const std::string& text, size_t at) {
  size_t end = at;
  if (isContinuationByte(static_cast<unsigned char>(text[at]))) {
    // A sequence is at most four bytes: its lead byte is at most three back.
    for (size_t back = 1; back <= 3 && back <= at; ++back) {
      const unsigned char c = static_cast<unsigned char>(text[at - back]);
      if (isLeadByte(c)) {
        end = at - back;
        break;
      }
      if (!isContinuationByte(c))
        break;
    }
  }
  if (end > 0 && text[end - 1] == '\r' && text[end] == '\n')
    --end;
  return end;
}

}  // namespace

std::string displayText(const std::string& text, size_t limit) {
  if (text.size() <= limit)
    return text;
  const size_t kept = limit > kCutMarkLength ? limit - kCutMarkLength : 0;
  std::string shown = text.substr(0, characterBoundary(text, kept));
  shown += kCutMark;
  return shown;
}

std::string displayLines(const std::string& text, size_t lineLimit, size_t totalLimit) {
  if (text.size() <= lineLimit && text.size() <= totalLimit)
    return text;
  std::string shown;
  size_t start = 0;
  while (true) {
    const size_t end = text.find("\r\n", start);
    shown +=
        displayText(text.substr(start, end == std::string::npos ? end : end - start), lineLimit);
    if (end == std::string::npos)
      break;
    shown += "\r\n";
    start = end + 2;
    if (shown.size() > totalLimit)
      break;  // the rest is cut away below
  }
  return displayText(shown, totalLimit);
}
