// One settings file in memory: its lines in file order, kept as they were
// read, and an index from key to the line that holds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Puts the lookup form of a key into lookupKey: blanks trimmed, ASCII letters
// lower-cased, and a colon added when the key has none. False when the key
// cannot stand on one line of the file (empty, a line break inside, or text
// after its colon).
bool settingsLookupKey(std::string_view key, std::string& lookupKey);

class SettingsDocument {
 public:
  // Splits the text at LF (CRLF too); a line whose first colon ends a key is
  // a setting, other lines (blank, "#" or "!" comments, no colon) are kept.
  // A UTF-8 byte order mark, as editors may save one, is set aside and kept.
  static SettingsDocument parse(const std::string& text);

  // Every line followed by CRLF.
  std::string serialize() const;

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
    std::string text;
    bool setting = false;
    uint32_t valueBegin = 0;  // the trimmed value is text[valueBegin, valueEnd)
    uint32_t valueEnd = 0;
    std::string_view value() const {
      return std::string_view(text).substr(valueBegin, valueEnd - valueBegin);
    }
  };

  // Reads the line's key into lookupKey (empty for a line that is no setting).
  static Line parseLine(std::string text, std::string& lookupKey);
  void rebuildIndex();

  bool byteOrderMark_ = false;
  std::vector<Line> lines_;
  std::unordered_map<std::string, size_t> index_;  // lookup key -> first line
  mutable std::string lookupScratch_;              // saves an allocation per call
};
