/*
 * Keeps a settings file as small line records that point into shared byte blocks, with a hash
 * table from key to line number. parse takes the text as the first block, describes its lines and
 * indexes them; find then goes through the lookup form of the key to a slot, and from there to the
 * line. An edit leaves the stored bytes where they are: set appends the new text and repoints the
 * line, and the old bytes are counted as unused until compaction copies the live ones. Erasing
 * lines shifts the line numbers, so both removals reset the index.
 */
#include "settings/settings_document.h"

#include <algorithm>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// New lines go into blocks of this size; a longer line gets a block of its own.
constexpr size_t kBlockSize = 1 << 20;
// The text goes to the sink in pieces of about this size.
constexpr size_t kPieceSize = 1 << 20;
// Unused bytes below this are never worth a compaction.
constexpr size_t kMinUnusedToCompact = 64 * 1024;

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

// The key of a line: the trimmed text before its first colon.
std::string_view keyOfLine(std::string_view line) {
  return trimmed(line.substr(0, line.find(':')));
}

// Hashes the lower-cased bytes, so that keys equal under equalIgnoringCase have equal hashes;
// slotOf depends on that.
uint32_t hashIgnoringCase(std::string_view key) {
  uint32_t hash = 2166136261u;
  for (char c : key)
    hash = (hash ^ static_cast<unsigned char>(lower(c))) * 16777619u;
  return hash;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i]))
      return false;
  }
  return true;
}

}  // namespace

// On success the result ends in a colon, which callers cut off before hashing: " Width " gives
// "width:". A leading "#" or "!" is refused because describeLine would read the written line as a
// comment and the key could not be found again.
bool settingsLookupKey(std::string_view key, std::string& lookupKey) {
  lookupKey.clear();
  std::string_view text = trimmed(key);
  if (text.empty() || text.front() == '#' || text.front() == '!' ||
      std::any_of(text.begin(), text.end(), isLineEnd))
    return false;
  // A colon may only close the key: "a:b" would be read back as key "a", and ":" alone names
  // nothing.
  size_t colon = text.find(':');
  if (colon != std::string_view::npos && (colon != text.size() - 1 || colon == 0))
    return false;
  for (char c : text)
    lookupKey += lower(c);
  if (colon == std::string_view::npos)
    lookupKey += ':';
  return true;
}

std::string_view SettingsDocument::textOf(const Blocks& blocks, const Line& line) {
  // An empty line has block 0 even when blocks_ is empty, so blocks must not be indexed for it.
  if (line.size == 0)
    return std::string_view();
  return std::string_view(blocks[line.block]).substr(line.offset, line.size);
}

void SettingsDocument::describeLine(Line& line) const {
  std::string_view text = textOf(line);
  // Cleared first, since set reuses the record and the early returns below must leave a line that
  // is no setting.
  line.setting = false;
  line.valueBegin = 0;
  line.keyHash = 0;
  size_t first = 0;
  while (first < text.size() && isBlank(text[first]))
    ++first;
  if (first < text.size() && (text[first] == '#' || text[first] == '!'))
    return;
  size_t colon = text.find(':');
  if (colon == std::string_view::npos)
    return;
  std::string_view key = trimmed(text.substr(0, colon));
  if (key.empty())
    return;
  // For "Width: 40" the colon is at 5 and valueBegin becomes 7. With no value it ends at
  // text.size(), which substr in find accepts.
  size_t valueBegin = colon + 1;
  while (valueBegin < text.size() && isBlank(text[valueBegin]))
    ++valueBegin;
  line.setting = true;
  line.valueBegin = static_cast<uint32_t>(valueBegin);
  line.keyHash = hashIgnoringCase(key);
}

void SettingsDocument::storeText(Line& line, std::string_view bytes) {
  line.size = static_cast<uint32_t>(bytes.size());
  line.block = 0;
  line.offset = 0;
  if (bytes.empty())
    return;
  // Appending only within spare capacity keeps the block from reallocating, so the bytes of other
  // lines do not move.
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < bytes.size()) {
    blocks_.emplace_back();
    blocks_.back().reserve(std::max(kBlockSize, bytes.size()));
  }
  std::string& block = blocks_.back();
  line.block = static_cast<uint32_t>(blocks_.size() - 1);
  line.offset = static_cast<uint32_t>(block.size());
  block.append(bytes.data(), bytes.size());
  storedBytes_ += bytes.size();
}

void SettingsDocument::compactIfSparse() {
  // With 200,000 bytes stored, 90,000 unused ones are left alone and 100,000 start a compaction.
  if (unusedBytes_ < kMinUnusedToCompact || unusedBytes_ * 2 < storedBytes_)
    return;
  Blocks old;
  // The old blocks must outlive the loop, as each line still points into them until storeText
  // repoints it. The counters restart at zero because storeText adds to them. Line numbers stay
  // the same, so the index remains valid.
  old.swap(blocks_);
  storedBytes_ = 0;
  unusedBytes_ = 0;
  for (Line& line : lines_)
    storeText(line, textOf(old, line));
}

SettingsDocument SettingsDocument::parse(std::string text) {
  SettingsDocument document;
  size_t start = 0;
  if (std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    document.byteOrderMark_ = true;
    start = kByteOrderMark.size();
  }
  document.storedBytes_ = text.size();
  size_t usedBytes = 0;
  size_t settings = 0;
  // describeLine reads through blocks_, so the text has to be moved there before the loop. No
  // block is added during the loop, which keeps the reference valid.
  document.blocks_.push_back(std::move(text));
  const std::string& bytes = document.blocks_.front();
  while (start < bytes.size()) {
    size_t end = start;
    while (end < bytes.size() && !isLineEnd(bytes[end]))
      ++end;
    Line line;
    line.offset = static_cast<uint32_t>(start);
    line.size = static_cast<uint32_t>(end - start);
    document.describeLine(line);
    document.lines_.push_back(line);
    usedBytes += line.size;
    settings += line.setting ? 1 : 0;
    // A line end at the very end of the text starts no further line: "a\r\n" and "a" both give one
    // line.
    start = end;
    if (start + 1 < bytes.size() && bytes[start] == '\r' && bytes[start + 1] == '\n')
      start += 2;  // CRLF is one line end, as CR and LF alone are
    else if (start < bytes.size())
      ++start;
  }
  // Line ends and the byte order mark count as unused: "a: 1\r\nb: 2\r\n" stores 12 bytes and uses
  // 8.
  document.unusedBytes_ = document.storedBytes_ - usedBytes;
  // Sized for the setting lines counted above, so indexLine need not grow the table here. Indexing
  // in file order lets the first line of a repeated key win.
  document.clearIndex(settings);
  for (size_t i = 0; i < document.lines_.size(); ++i)
    document.indexLine(i);
  return document;
}

bool SettingsDocument::serialize(const Sink& sink) const {
  std::string piece;
  piece.reserve(kPieceSize);
  if (byteOrderMark_)
    piece += kByteOrderMark;
  for (const Line& line : lines_) {
    piece += textOf(line);
    piece += "\r\n";
    if (piece.size() >= kPieceSize) {
      if (!sink(piece))
        return false;
      piece.clear();
    }
  }
  // Sends what is left below a full piece; a document with no text succeeds without a call to the
  // sink.
  return piece.empty() || sink(piece);
}

// Probes linearly from the hash, wrapping by mask, which needs a power-of-two table size. The loop
// ends because indexLine keeps at least half the slots empty. The key comes without its colon.
size_t SettingsDocument::slotOf(std::string_view key, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    uint32_t entry = slots_[slot];
    if (entry == 0)
      return slot;
    const Line& line = lines_[entry - 1];
    // The stored hash is compared first, so the line's bytes are read only for a likely match.
    if (line.keyHash == hash && equalIgnoringCase(keyOfLine(textOf(line)), key))
      return slot;
  }
}

void SettingsDocument::indexLine(size_t lineNumber) {
  const Line& line = lines_[lineNumber];
  if (!line.setting)
    return;
  // At most half the slots are taken, so that probes stay short.
  if ((indexed_ + 1) * 2 > slots_.size()) {
    // Eight keys fill 16 slots to the limit, so the ninth doubles them to 32. Old entries have
    // distinct keys and carry their hash, so they need a free slot but no text comparison.
    std::vector<uint32_t> old(std::max<size_t>(16, slots_.size() * 2), 0);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (uint32_t entry : old) {
      if (entry == 0)
        continue;
      size_t slot = lines_[entry - 1].keyHash & mask;
      while (slots_[slot] != 0)
        slot = (slot + 1) & mask;
      slots_[slot] = entry;
    }
  }
  size_t slot = slotOf(keyOfLine(textOf(line)), line.keyHash);
  if (slots_[slot] == 0) {  // else an earlier line of the key wins
    slots_[slot] = static_cast<uint32_t>(lineNumber + 1);
    ++indexed_;
  }
}

// Doubling from 16 keeps the size a power of two: 100 keys need 200 slots and get 256. A larger
// table is kept and only zeroed.
void SettingsDocument::clearIndex(size_t keys) {
  size_t size = 16;
  while (size < keys * 2)
    size *= 2;
  if (slots_.size() < size)
    slots_.assign(size, 0);
  else
    std::fill(slots_.begin(), slots_.end(), 0);
  indexed_ = 0;
}

// Also leaves the lookup form in lookupScratch_, which remove reads after a successful call.
bool SettingsDocument::find(std::string_view key, std::string_view& value) const {
  if (slots_.empty() || !settingsLookupKey(key, lookupScratch_))
    return false;
  std::string_view lookup(lookupScratch_.data(), lookupScratch_.size() - 1);
  uint32_t entry = slots_[slotOf(lookup, hashIgnoringCase(lookup))];
  if (entry == 0)
    return false;
  const Line& line = lines_[entry - 1];
  value = trimmed(textOf(line).substr(line.valueBegin));
  return true;
}

SettingsDocument::SetResult SettingsDocument::set(std::string_view key, std::string_view value) {
  if (!settingsLookupKey(key, lookupScratch_))
    return SetResult::BadKey;
  // The file gets the key in the caller's own case; only the lookup form is lower-cased.
  std::string_view keyText = trimmed(key);
  lineScratch_.clear();
  lineScratch_ += keyText;
  if (keyText.back() != ':')
    lineScratch_ += ':';
  lineScratch_ += ' ';
  // The value is copied before any block changes, so it may be a view that find returned. CR and
  // LF are replaced one by one, so a CRLF becomes two spaces.
  for (char c : value)
    lineScratch_ += isLineEnd(c) ? ' ' : c;

  std::string_view lookup(lookupScratch_.data(), lookupScratch_.size() - 1);
  uint32_t entry = slots_.empty() ? 0 : slots_[slotOf(lookup, hashIgnoringCase(lookup))];
  if (entry == 0) {
    Line line;
    storeText(line, lineScratch_);
    describeLine(line);
    lines_.push_back(line);
    indexLine(lines_.size() - 1);
    return SetResult::Changed;
  }
  Line& old = lines_[entry - 1];
  // The whole line is compared, so a different case or spacing of the key counts as a change too.
  if (textOf(old) == lineScratch_)
    return SetResult::Unchanged;
  // dropText must see the old size before storeText overwrites it. The line keeps its number and
  // key, so its slot stays right.
  dropText(old);
  storeText(old, lineScratch_);
  describeLine(old);
  compactIfSparse();
  return SetResult::Changed;
}

bool SettingsDocument::remove(std::string_view key) {
  std::string_view value;
  if (!find(key, value))
    return false;
  std::string_view lookup(lookupScratch_.data(), lookupScratch_.size() - 1);
  size_t settings = 0;
  // Matches later duplicates as well, which the index does not hold; otherwise removing the first
  // line would bring the next one to light. It also counts the settings that stay, to size the new
  // index.
  auto removed = [&](const Line& line) {
    if (!line.setting)
      return false;
    if (equalIgnoringCase(keyOfLine(textOf(line)), lookup)) {
      dropText(line);
      return true;
    }
    ++settings;
    return false;
  };
  lines_.erase(std::remove_if(lines_.begin(), lines_.end(), removed), lines_.end());
  // Entries are line numbers, and the erase has shifted them, so the index is built anew.
  clearIndex(settings);
  for (size_t i = 0; i < lines_.size(); ++i)
    indexLine(i);
  compactIfSparse();
  return true;
}

bool SettingsDocument::removeAllSettings() {
  // A setting line is either indexed or repeats an indexed key, so zero here means there is none.
  if (indexed_ == 0)
    return false;
  auto removed = [this](const Line& line) {
    if (line.setting)
      dropText(line);
    return line.setting;
  };
  lines_.erase(std::remove_if(lines_.begin(), lines_.end(), removed), lines_.end());
  clearIndex(0);
  compactIfSparse();
  return true;
}
