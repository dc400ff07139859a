#include "settings_document.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

void appendLower(std::string& out, std::string_view text) {
  for (char c : text)
    out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool settingsLookupKey(std::string_view key, std::string& lookupKey) {
  lookupKey.clear();
  std::string_view text = trimmed(key);
  if (text.empty() || text.find_first_of("\r\n") != std::string_view::npos)
    return false;
  size_t colon = text.find(':');
  if (colon != std::string_view::npos && (colon != text.size() - 1 || colon == 0))
    return false;
  appendLower(lookupKey, text);
  if (colon == std::string_view::npos)
    lookupKey += ':';
  return true;
}

SettingsDocument::Line SettingsDocument::parseLine(std::string text, std::string& lookupKey) {
  lookupKey.clear();
  Line line;
  std::string_view view(text);
  size_t first = 0;
  while (first < view.size() && isBlank(view[first]))
    ++first;
  bool comment = first < view.size() && (view[first] == '#' || view[first] == '!');
  size_t colon = view.find(':');
  if (!comment && colon != std::string_view::npos) {
    std::string_view key = trimmed(view.substr(0, colon));
    if (!key.empty()) {
      appendLower(lookupKey, key);
      lookupKey += ':';
      std::string_view value = trimmed(view.substr(colon + 1));
      line.setting = true;
      line.valueBegin = static_cast<uint32_t>(value.data() - view.data());
      line.valueEnd = static_cast<uint32_t>(line.valueBegin + value.size());
    }
  }
  line.text = std::move(text);
  return line;
}

SettingsDocument SettingsDocument::parse(const std::string& text) {
  SettingsDocument document;
  std::string lookupKey;
  size_t start = 0;
  if (std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    document.byteOrderMark_ = true;
    start = kByteOrderMark.size();
  }
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos)
      end = text.size();
    if (end > start && text[end - 1] == '\r')
      --end;
    document.lines_.push_back(parseLine(text.substr(start, end - start), lookupKey));
    if (!lookupKey.empty())
      document.index_.emplace(lookupKey, document.lines_.size() - 1);  // first line wins
    start = next;
  }
  return document;
}

std::string SettingsDocument::serialize() const {
  size_t size = kByteOrderMark.size();
  for (const Line& line : lines_)
    size += line.text.size() + 2;
  std::string text;
  text.reserve(size);
  if (byteOrderMark_)
    text += kByteOrderMark;
  for (const Line& line : lines_) {
    text += line.text;
    text += "\r\n";
  }
  return text;
}

bool SettingsDocument::find(std::string_view key, std::string_view& value) const {
  if (!settingsLookupKey(key, lookupScratch_))
    return false;
  auto found = index_.find(lookupScratch_);
  if (found == index_.end())
    return false;
  value = lines_[found->second].value();
  return true;
}

SettingsDocument::SetResult SettingsDocument::set(std::string_view key, std::string_view value) {
  if (!settingsLookupKey(key, lookupScratch_))
    return SetResult::BadKey;
  Line line;
  std::string_view keyText = trimmed(key);
  line.text.reserve(keyText.size() + 2 + value.size());
  line.text += keyText;
  if (keyText.back() != ':')
    line.text += ':';
  line.text += ' ';
  size_t valueStart = line.text.size();
  for (char c : value)
    line.text += c == '\r' || c == '\n' ? ' ' : c;
  std::string_view stored = trimmed(std::string_view(line.text).substr(valueStart));
  line.setting = true;
  line.valueBegin = static_cast<uint32_t>(stored.data() - line.text.data());
  line.valueEnd = static_cast<uint32_t>(line.valueBegin + stored.size());

  auto found = index_.find(lookupScratch_);
  if (found == index_.end()) {
    index_.emplace(lookupScratch_, lines_.size());
    lines_.push_back(std::move(line));
    return SetResult::Changed;
  }
  Line& old = lines_[found->second];
  if (old.text == line.text)
    return SetResult::Unchanged;
  old = std::move(line);
  return SetResult::Changed;
}

bool SettingsDocument::remove(std::string_view key) {
  if (!settingsLookupKey(key, lookupScratch_) || index_.find(lookupScratch_) == index_.end())
    return false;
  std::string removed = lookupScratch_;
  std::string lineKey;
  std::vector<Line> kept;
  kept.reserve(lines_.size());
  for (Line& line : lines_) {
    if (line.setting) {
      parseLine(line.text, lineKey);
      if (lineKey == removed)
        continue;
    }
    kept.push_back(std::move(line));
  }
  lines_ = std::move(kept);
  rebuildIndex();
  return true;
}

bool SettingsDocument::removeAllSettings() {
  if (index_.empty())
    return false;
  std::vector<Line> kept;
  for (Line& line : lines_) {
    if (!line.setting)
      kept.push_back(std::move(line));
  }
  lines_ = std::move(kept);
  index_.clear();
  return true;
}

void SettingsDocument::rebuildIndex() {
  index_.clear();
  std::string lookupKey;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].setting) {
      parseLine(lines_[i].text, lookupKey);
      index_.emplace(lookupKey, i);  // the first line of a key wins
    }
  }
}
