// One settings file in memory: its lines in file order, kept as they were
// read, and an index from key to the line that holds it.
//
// A task file of a million key lines is ordinary for this host, so a line is
// kept small: its bytes live in large shared blocks (the first one is the
// text read from disk itself), and the index is an open hash table of line
// numbers. Nothing grows by copying itself whole, so memory stays close to
// the size of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Puts the lookup form of a key into lookupKey: blanks trimmed, ASCII letters
// lower-cased, and a colon added when the key has none. False when the key
// cannot stand on one line of the file (empty, a line break inside, or text
// after its colon).
bool settingsLookupKey(std::string_view key, std::string& lookupKey);

class SettingsDocument {
 public:
  // Splits the text into lines at CR, LF and CRLF alike; a line whose first
  // colon ends a key is a setting, other lines (blank, "#" or "!" comments,
  // no colon) are kept. A UTF-8 byte order mark, as editors may save one, is
  // set aside and kept. The text becomes the document's own buffer.
  static SettingsDocument parse(std::string text);

  // Receives the document's text in pieces of about a megabyte, in order.
  using Sink = std::function<bool(std::string_view piece)>;
  // Hands every line followed by CRLF to the sink; false as soon as the
  // sink returns false.
  bool serialize(const Sink& sink) const;

  // Keys are compared in their lookup form; a key without one is never
  // found, set or removed.

  // The trimmed value of the key's first line; false when there is none.
  // The view is valid until the document changes.
  bool find(std::string_view key, std::string_view& value) const;

  enum class SetResult { BadKey, Unchanged, Changed };
  // Replaces the key's first line with "key: value", or appends it. Line
  // breaks in the value become spaces: they would start lines of their own.
  SetResult set(std::string_view key, std::string_view value);
  // Removes every line of the key; false when there was none.
  bool remove(std::string_view key);
  // Removes every setting line and keeps the others; false when there was none.
  bool removeAllSettings();

 private:
  struct Line {
    uint32_t block = 0;  // the line's bytes are blocks_[block][offset, offset + size)
    uint32_t offset = 0;
    uint32_t size = 0;
    uint32_t valueBegin = 0;  // where the trimmed value starts in the line
    uint32_t keyHash = 0;     // of the lookup form, for setting lines
    bool setting = false;
  };
  using Blocks = std::vector<std::string>;

  static std::string_view textOf(const Blocks& blocks, const Line& line);
  std::string_view textOf(const Line& line) const { return textOf(blocks_, line); }
  // Reads the setting fields of the line from its bytes.
  void describeLine(Line& line) const;
  // Gives the line a copy of the bytes at the end of the last block.
  void storeText(Line& line, std::string_view bytes);
  void dropText(const Line& line) { unusedBytes_ += line.size; }
  // Copies every line into new blocks once most stored bytes are unused.
  void compactIfSparse();

  // The slot of the key: where its line number is, or the empty slot where
  // it would go. The table must have a slot.
  size_t slotOf(std::string_view key, uint32_t hash) const;
  // Indexes the line unless its key already has a line; grows the table first.
  void indexLine(size_t lineNumber);
  void clearIndex(size_t keys);

  bool byteOrderMark_ = false;
  Blocks blocks_;                      // every line's bytes, in no particular order
  size_t storedBytes_ = 0;             // the bytes in blocks_
  size_t unusedBytes_ = 0;             // of them, those that no line uses
  std::deque<Line> lines_;             // in file order
  std::vector<uint32_t> slots_;        // 0 for an empty slot, else the line number + 1
  size_t indexed_ = 0;                 // keys in the index
  mutable std::string lookupScratch_;  // these save an allocation per call
  std::string lineScratch_;
};
