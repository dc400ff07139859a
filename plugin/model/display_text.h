// What a window shows of a text that may be far longer than anyone reads
// there: the text itself up to a limit, or its start followed by "...". The
// text that is kept (in a task, in the task file) is never cut: only what a
// window is handed.
#pragma once

#include <array>
#include <cstddef>
#include <string>

constexpr char kCutMark[] = "...";
constexpr size_t kCutMarkLength = sizeof kCutMark - 1;

// The limits of the places that show a task's text, from what the window
// controls cost under Wine (bench/long_text_bench.cpp): a word-wrapped line of
// the popup's message box costs time by the square of its length, so a line
// longer than kPopupBoxWrapLength reaches it broken into rows beforehand
// (breakLongLines); then its lines together, and the task window's
// single-line field, cost by their length. A popup line holds the longest
// text that a command line carries.
constexpr size_t kPopupBoxWrapLength = 1000;
constexpr size_t kPopupLineLimit = 32000;
constexpr size_t kPopupTextLimit = 100000;
constexpr size_t kTaskTextFieldLimit = 10000;
// Far more than the widest row can show.
constexpr size_t kListRowTextLimit = 1000;

// The text as it stands when it holds at most limit characters; otherwise
// its start followed by "...", limit characters at most in all. The cut never
// falls inside a UTF-8 sequence (at most three more bytes are given up for
// that) or between the CR and the LF of a line break. A limit below four
// leaves only the mark.
std::string displayText(const std::string& text, size_t limit);

// A text of lines with CR LF between them, as a multi-line box shows it: each
// line through displayText() at lineLimit, then the whole at totalLimit.
std::string displayLines(const std::string& text, size_t lineLimit, size_t totalLimit);

// The width of each of the 256 byte values in a font, in pixels: a row's
// width is the sum of its bytes' widths.
using ByteWidths = std::array<int, 256>;

// The text with each line (lines end at CR LF) longer than longLine bytes
// broken by CR LF into rows no wider than width, as a word-wrapped box would
// lay it out: after the row's last blank, or, for a word wider than a row,
// before the byte that would pass the width (never inside a UTF-8 sequence).
// A row's blanks count in its width, as the box counts them; every row holds
// at least one character. Only CR LF pairs are added: without them the text
// is as given. Shorter lines stay as they are.
std::string breakLongLines(const std::string& text, size_t longLine, const ByteWidths& widths,
                           int width);
