// One settings file in memory: its lines in file order, kept as they were
// read, and an index from key to the line that holds it.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// The lookup form of a key: blanks trimmed, ASCII letters lower-cased, and a
// colon added when the key has none. Empty when the key cannot stand on one
// line of the file (empty, a line break inside, or text after its colon).
std::string settingsLookupKey(const std::string& key);

class SettingsDocument {
 public:
  // Splits the text at LF (CRLF too); a line whose first colon ends a key is
  // a setting, other lines (blank, "#" or "!" comments, no colon) are kept.
  static SettingsDocument parse(const std::string& text);

  // Every line followed by CRLF.
  std::string serialize() const;

  // Keys are compared in their lookup form (settingsLookupKey); a key
  // without one is never found, set or removed.

  // The trimmed value of the key's first line, or null.
  const std::string* find(const std::string& key) const;
  // Replaces the key's first line with "key: value", or appends it. Line
  // breaks in the value become spaces: they would start lines of their own.
  // False when nothing changed.
  bool set(const std::string& key, const std::string& value);
  // Removes every line of the key; false when there was none.
  bool remove(const std::string& key);
  // Removes every setting line and keeps the others; false when there was none.
  bool removeAllSettings();

  size_t lineCount() const { return lines_.size(); }

 private:
  struct Line {
    std::string text;
    std::string lookupKey;  // empty for a line that is not a setting
    std::string value;
  };

  static Line parseLine(std::string text);
  void rebuildIndex();

  std::vector<Line> lines_;
  std::unordered_map<std::string, size_t> index_;  // lookup key -> first line
};
