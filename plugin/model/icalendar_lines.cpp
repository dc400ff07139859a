/*
 * Handles calendar lines in both directions. For reading, ContentLineReader walks the text with
 * one position, joins folded lines and hands them to parseContentLine(); the first line that fails
 * sets a problem that ends reading for good. For writing, escapeText() prepares a value and
 * appendFolded() cuts the finished line to width. The parser leaves escapes in place, and
 * unescapeText() undoes them separately.
 */
#include "model/icalendar_lines.h"

namespace {

constexpr size_t kFoldWidth = 75;

bool isNameCharacter(char c) {
  return isAsciiLetter(c) || isAsciiDigit(c) || c == '-';
}

// A name from `pos` on; empty when none begins there.
std::string takeName(const std::string& text, size_t& pos) {
  const size_t begin = pos;
  while (pos < text.size() && isNameCharacter(text[pos]))
    ++pos;
  return asciiUpper(text.substr(begin, pos - begin));
}

// A parameter's values up to the ';' or ':' that ends them, quotes removed;
// false for an unclosed quote.
bool takeParamValue(const std::string& text, size_t& pos, std::string& value) {
  // Quotes shield ';' and ':', so TZID="A:B" gives A:B; quoted and bare parts in a row are joined.
  while (pos < text.size() && text[pos] != ';' && text[pos] != ':') {
    if (text[pos] == '"') {
      const size_t close = text.find('"', pos + 1);
      if (close == std::string::npos)
        return false;
      value.append(text, pos + 1, close - pos - 1);
      pos = close + 1;
    } else {
      value += text[pos++];
    }
  }
  return true;
}

bool isUtf8Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string asciiUpper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string ContentLine::param(const char* upperName) const {
  // Compared exactly, so the name must come in upper case; of repeated parameters the first wins.
  for (const auto& entry : params)
    if (entry.first == upperName)
      return entry.second;
  return "";
}

// The first ':' outside quotes ends the parameters; later colons belong to the value. On false,
// `line` may be partly filled. lineNumber is left to next().
bool parseContentLine(const std::string& unfolded, ContentLine& line) {
  size_t pos = 0;
  line.name = takeName(unfolded, pos);
  line.params.clear();
  line.value.clear();
  if (line.name.empty())
    return false;
  while (pos < unfolded.size() && unfolded[pos] == ';') {
    ++pos;
    std::pair<std::string, std::string> param;
    param.first = takeName(unfolded, pos);
    if (param.first.empty() || pos >= unfolded.size() || unfolded[pos] != '=')
      return false;
    ++pos;
    if (!takeParamValue(unfolded, pos, param.second))
      return false;
    line.params.push_back(std::move(param));
  }
  if (pos >= unfolded.size() || unfolded[pos] != ':')
    return false;
  line.value.assign(unfolded, pos + 1, std::string::npos);
  return true;
}

ContentLineReader::ContentLineReader(const std::string& text) : text_(text) {
  if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0)
    pos_ = 3;
}

// Empty lines are counted too, so that reported numbers match the file. A CR is dropped just
// before the line's end; elsewhere it stays.
bool ContentLineReader::nextPhysical(size_t& begin, size_t& end) {
  if (pos_ >= text_.size())
    return false;
  begin = pos_;
  const size_t lineFeed = text_.find('\n', pos_);
  end = lineFeed == std::string::npos ? text_.size() : lineFeed;
  pos_ = lineFeed == std::string::npos ? text_.size() : lineFeed + 1;
  if (end > begin && text_[end - 1] == '\r')
    --end;
  ++physicalLine_;
  return true;
}

bool ContentLineReader::next(ContentLine& line) {
  if (!problem_.empty())
    return false;
  size_t begin = 0;
  size_t end = 0;
  do {
    if (!nextPhysical(begin, end))
      return false;
  } while (begin == end);
  // Kept before unfolding, which moves physicalLine_ on to the last joined line.
  const int first = physicalLine_;
  unfolded_.assign(text_, begin, end - begin);
  // Continuation lines: each begins with one blank, which folding added.
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) {
    // Cannot fail, as pos_ is inside the text, and the leading blank makes the length at least 1.
    // Joining bytes before parsing also mends a UTF-8 character that a fold had split.
    nextPhysical(begin, end);
    unfolded_.append(text_, begin + 1, end - begin - 1);
  }
  if (!parseContentLine(unfolded_, line)) {
    problem_ = "line " + std::to_string(first) + " is not an iCalendar line";
    return false;
  }
  line.lineNumber = first;
  return true;
}

std::string unescapeText(const std::string& value) {
  std::string text;
  text.reserve(value.size());
  // Escapes are taken in pairs from the left: in "\\n" the two backslashes make one and the n
  // stays a letter.
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c != '\\' || i + 1 == value.size()) {
      text += c;
      continue;
    }
    const char escaped = value[i + 1];
    if (escaped == 'n' || escaped == 'N') {
      text += '\n';
    } else if (escaped == '\\' || escaped == ';' || escaped == ',') {
      text += escaped;
    } else {
      text += c;
      continue;
    }
    ++i;
  }
  return text;
}

std::string escapeText(const std::string& text) {
  std::string value;
  value.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' || c == ';' || c == ',') {
      value += '\\';
      value += c;
    } else if (c == '\r' || c == '\n') {
      // CR LF is one break, so its LF is skipped and gives no second "\n".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
      value += "\\n";
    } else {
      value += c;
    }
  }
  return value;
}

void appendFolded(std::string& out, const std::string& line) {
  size_t pos = 0;
  size_t room = kFoldWidth;
  // The first line has room for 75 bytes, later ones for 74 beside their blank: 100 ASCII bytes
  // become 75 and 25. If a 3-byte character begins at offset 73, the cut moves back from 75 to 73.
  // Three steps back are enough, since a UTF-8 character has at most 4 bytes.
  while (line.size() - pos > room) {
    size_t cut = pos + room;
    // Back to the first byte of the character that would be split; a run of
    // stray continuation bytes longer than a character is cut anyway.
    while (cut > pos + room - 3 && isUtf8Continuation(line[cut]))
      --cut;
    if (isUtf8Continuation(line[cut]))
      cut = pos + room;
    out.append(line, pos, cut - pos);
    out += "\r\n ";
    pos = cut;
    room = kFoldWidth - 1;
  }
  out.append(line, pos, std::string::npos);
  out += "\r\n";
}
