/*
 * Keeps a settings file as a list of lines, each with its original text, lookup key and trimmed
 * value, and a map from lookup key to line number. parse fills the list and builds the map, which
 * find, set and remove consult through settingsLookupKey. An empty lookup key marks a line that is
 * no setting and stays out of the map, so a bad key, which also becomes empty, matches nothing
 * there.
 */
#include "settings_document.h"

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string trimmed(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isBlank(text[begin]))
    ++begin;
  while (end > begin && isBlank(text[end - 1]))
    --end;
  return text.substr(begin, end - begin);
}

std::string asciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

std::string settingsLookupKey(const std::string& key) {
  std::string text = trimmed(key);
  if (text.empty() || text.find_first_of("\r\n") != std::string::npos)
    return {};
  size_t colon = text.find(':');
  if (colon == std::string::npos)
    text += ':';
  else if (colon != text.size() - 1 || colon == 0)
    return {};
  return asciiLower(text);
}

SettingsDocument::Line SettingsDocument::parseLine(std::string text) {
  Line line;
  size_t first = 0;
  while (first < text.size() && isBlank(text[first]))
    ++first;
  size_t colon = text.find(':');
  bool comment = first < text.size() && (text[first] == '#' || text[first] == '!');
  // A colon at the first non-blank character has no key before it, so such a line is kept as plain
  // text.
  if (!comment && colon != std::string::npos && colon > first) {
    std::string key = trimmed(text.substr(0, colon));
    if (!key.empty()) {
      line.lookupKey = asciiLower(key) + ':';
      line.value = trimmed(text.substr(colon + 1));
    }
  }
  line.text = std::move(text);
  return line;
}

SettingsDocument SettingsDocument::parse(const std::string& text) {
  SettingsDocument document;
  size_t start = 0;
  while (start < text.size()) {
    // Only LF ends a line, and one CR before it is dropped: in "a\r\nb" the first line is "a" and
    // the next starts at 3. A CR elsewhere stays in the text.
    size_t end = text.find('\n', start);
    size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos)
      end = text.size();
    if (end > start && text[end - 1] == '\r')
      --end;
    document.lines_.push_back(parseLine(text.substr(start, end - start)));
    start = next;
  }
  document.rebuildIndex();
  return document;
}

std::string SettingsDocument::serialize() const {
  size_t size = 0;
  for (const Line& line : lines_)
    size += line.text.size() + 2;
  std::string text;
  text.reserve(size);
  for (const Line& line : lines_) {
    text += line.text;
    text += "\r\n";
  }
  return text;
}

// The pointer leads into lines_, so it must not be used after the document changes.
const std::string* SettingsDocument::find(const std::string& key) const {
  auto found = index_.find(settingsLookupKey(key));
  return found == index_.end() ? nullptr : &lines_[found->second].value;
}

// False means either a bad key or a line that already reads the same; true means the text changed.
bool SettingsDocument::set(const std::string& key, const std::string& value) {
  std::string lookupKey = settingsLookupKey(key);
  if (lookupKey.empty())
    return false;
  std::string keyText = trimmed(key);
  if (keyText.back() != ':')
    keyText += ':';
  std::string oneLine = value;
  for (char& c : oneLine) {
    if (c == '\r' || c == '\n')
      c = ' ';
  }
  std::string text = keyText + ' ' + oneLine;
  auto found = index_.find(lookupKey);
  if (found != index_.end()) {
    Line& line = lines_[found->second];
    if (line.text == text)
      return false;
    // The lookup key and the position stay as they are, so the index needs no update.
    line.text = std::move(text);
    line.value = trimmed(oneLine);
    return true;
  }
  // lines_.size() is the number the new line is about to get. This has to come before the
  // push_back, which moves lookupKey away.
  index_.emplace(lookupKey, lines_.size());
  lines_.push_back(Line{std::move(text), std::move(lookupKey), trimmed(oneLine)});
  return true;
}

bool SettingsDocument::remove(const std::string& key) {
  std::string lookupKey = settingsLookupKey(key);
  if (index_.find(lookupKey) == index_.end())
    return false;
  std::vector<Line> kept;
  kept.reserve(lines_.size());
  for (Line& line : lines_) {
    // Compares each line rather than using the index, so that later duplicates go too.
    if (line.lookupKey != lookupKey)
      kept.push_back(std::move(line));
  }
  lines_ = std::move(kept);
  // Line numbers after a removed line have shifted, so the old index entries no longer hold.
  rebuildIndex();
  return true;
}

bool SettingsDocument::removeAllSettings() {
  if (index_.empty())
    return false;
  std::vector<Line> kept;
  for (Line& line : lines_) {
    if (line.lookupKey.empty())
      kept.push_back(std::move(line));
  }
  lines_ = std::move(kept);
  index_.clear();
  return true;
}

void SettingsDocument::rebuildIndex() {
  index_.clear();
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (!lines_[i].lookupKey.empty())
      index_.emplace(lines_[i].lookupKey, i);  // the first line of a key wins
  }
}
