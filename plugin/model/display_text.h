// What a window shows of a text that may be far longer than anyone reads
// there: the text itself up to a limit, or its start followed by "...". The
// text that is kept (in a task, in the task file) is never cut: only what a
// window is handed.
#pragma once

#include <cstddef>
#include <string>

constexpr char kCutMark[] = "...";
constexpr size_t kCutMarkLength = sizeof kCutMark - 1;

// The limits of the places that show a task's text, from what the window
// controls cost under Wine (bench/long_text_bench.cpp): a word-wrapped line of
// the popup's message box costs time by the square of its length, its lines
// together and the task window's single-line field by their length.
constexpr size_t kPopupLineLimit = 1000;
constexpr size_t kPopupTextLimit = 10000;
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
