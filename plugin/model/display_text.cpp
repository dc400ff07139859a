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

// Where a row that passes the width at byte `at` ends: after its last blank,
// or else before `at`, moved back to the start of the character it is in.
size_t rowEnd(const std::string& text, size_t row, size_t at, size_t afterBlank) {
  if (afterBlank > row)
    return afterBlank;
  size_t end = at;
  while (end > row + 1 && isContinuationByte(static_cast<unsigned char>(text[end])))
    --end;
  return end;
}

// Appends text[begin, end), a line without CR LF, in rows no wider than width.
void appendRows(const std::string& text, size_t begin, size_t end, const ByteWidths& widths,
                int width, std::string& out) {
  size_t row = begin;
  while (row < end) {
    int used = 0;
    size_t afterBlank = row;
    size_t at = row;
    for (; at < end; ++at) {
      const unsigned char c = static_cast<unsigned char>(text[at]);
      if (at > row && used + widths[c] > width)
        break;
      if (c == ' ')
        afterBlank = at + 1;
      used += widths[c];
    }
    if (at == end) {
      out.append(text, row, end - row);
      return;
    }
    const size_t cut = rowEnd(text, row, at, afterBlank);
    out.append(text, row, cut - row);
    out += "\r\n";
    row = cut;
  }
}

}  // namespace

std::string breakLongLines(const std::string& text, size_t longLine, const ByteWidths& widths,
                           int width) {
  if (text.size() <= longLine)
    return text;
  std::string broken;
  broken.reserve(text.size() + text.size() / 16);
  size_t start = 0;
  while (true) {
    const size_t found = text.find("\r\n", start);
    const size_t end = found == std::string::npos ? text.size() : found;
    if (end - start > longLine)
      appendRows(text, start, end, widths, width, broken);
    else
      broken.append(text, start, end - start);
    if (found == std::string::npos)
      return broken;
    broken += "\r\n";
    start = end + 2;
  }
}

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
