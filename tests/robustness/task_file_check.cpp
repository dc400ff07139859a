/*
 * Checks the raw bytes of a task file in three passes: cut them into CRLF lines, sort every line
 * into the count or one field of a task, then compare the tasks found with the count. The first
 * problem ends the work and is returned as text, so content read before it may still be in the
 * result. An empty file passes with a count of zero and no tasks.
 */
#include "robustness/task_file_check.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// Both are matched against keys that keep their colon. The bracket that ends the prefix keeps the
// count key from passing as a task key.
constexpr char kCountKey[] = "Tickwarden.taskCount:";
constexpr char kTaskPrefix[] = "Tickwarden.task[";

std::string trimmed(const std::string& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && (text[first] == ' ' || text[first] == '\t'))
    ++first;
  while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t'))
    --last;
  return text.substr(first, last - first);
}

// Takes off one outer pair of quotes and leaves inner ones alone. The size test stops a single
// quote character from serving as both ends.
std::string unquoted(const std::string& value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return value.substr(1, value.size() - 2);
  return value;
}

bool parseNumber(const std::string& text, long& number) {
  if (text.empty())
    return false;
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
  // good number.
  errno = 0;
  number = std::strtol(text.c_str(), &end, 10);
  // The whole text must be used up, so "12x" fails at the x. strtol itself would take " 5" and
  // "+5", hence the search for a space or plus.
  return errno == 0 && *end == '\0' && text.find_first_of(" +") == std::string::npos;
}

// The index and field number of a task key, e.g. "Tickwarden.task[3].text:".
bool parseTaskKey(const std::string& key, long& index, int& field) {
  if (key.compare(0, std::strlen(kTaskPrefix), kTaskPrefix) != 0)
    return false;
  const size_t close = key.find("].", std::strlen(kTaskPrefix));
  if (close == std::string::npos)
    return false;
  const std::string digits = key.substr(std::strlen(kTaskPrefix), close - std::strlen(kTaskPrefix));
  // The digit test keeps negative indexes out, and parseNumber then refuses those too large for a
  // long. "3" and "03" give the same index, so they count as the same task.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
      !parseNumber(digits, index))
    return false;
  const std::string name = key.substr(close + 2);
  for (int f = 0; f < kTaskFieldCount; ++f) {
    if (name == std::string(kTaskFields[f].name) + ":") {
      field = f;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string printable(const std::string& bytes, size_t limit) {
  std::string out;
  for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
    // Without the cast, a byte from 0x80 up could be negative where char is signed, and would
    // print with extra leading F digits.
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    // The backslash is escaped too, so that a \x0A in the output always stands for a real byte and
    // not for those four characters.
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      out += escape;
    }
  }
  if (bytes.size() > limit)
    out += "... (" + std::to_string(bytes.size()) + " bytes)";
  return out;
}

std::string splitLines(const std::string& bytes, std::vector<std::string>& lines) {
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    // Built before the line is added, so size() + 1 is the number of the current line, provided
    // that the caller passes an empty vector.
    const std::string where = "line " + std::to_string(lines.size() + 1) + ": ";
    if (end == std::string::npos)
      return where + "no CRLF at the end of the file";
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
    if (lines.back().find_first_of("\r\n") != std::string::npos)
      return where + "a lone line break: " + printable(lines.back());
  }
  return "";
}

TaskFileContent parseTaskFile(const std::string& bytes) {
  TaskFileContent content;
  std::vector<std::string> lines;
  content.problem = splitLines(bytes, lines);
  if (!content.problem.empty())
    return content;
  bool countSeen = false;
  // operator[] makes a missing entry with all flags false, so an index can be looked up without a
  // test for its presence.
  std::map<long, std::array<bool, kTaskFieldCount>> seen;
  std::map<long, StoredTask> tasks;
  for (size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
    const std::string& line = lines[lineIndex];
    const std::string where = "line " + std::to_string(lineIndex + 1) + ": ";
    // The first colon ends the key, so a value may hold colons of its own.
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      content.problem = where + "not a key line: " + printable(line);
      return content;
    }
    const std::string key = trimmed(line.substr(0, colon + 1));
    const std::string value = trimmed(line.substr(colon + 1));
    long index = 0;
    int field = 0;
    if (key == kCountKey) {
      long count = 0;
      if (countSeen || !parseNumber(value, count)) {
        content.problem = where + "a second or unreadable count: " + printable(line);
        return content;
      }
      countSeen = true;
      content.count = static_cast<int>(count);
    } else if (parseTaskKey(key, index, field)) {
      if (seen[index][field]) {
        content.problem = where + "a key twice: " + printable(line);
        return content;
      }
      seen[index][field] = true;
      // The blanks outside the quotes are already gone; taking off the quotes last keeps those
      // inside, as in " Tea ".
      tasks[index].values[field] = unquoted(value);
    } else {
      content.problem = where + "an unknown key: " + printable(line);
      return content;
    }
  }
  if (!countSeen && !bytes.empty()) {
    content.problem = "no count key";
    return content;
  }
  for (long i = 0; i < content.count; ++i) {
    for (int f = 0; f < kTaskFieldCount; ++f) {
      // A field without isStored is one that every task must have; the others may be missing and
      // stay "".
      if (!kTaskFields[f].isStored && !seen[i][f]) {
        content.problem = "task " + std::to_string(i) + " has no " + kTaskFields[f].name;
        return content;
      }
    }
    content.tasks.push_back(tasks[i]);
  }
  // The map is ordered, so its last key is the highest index. The loop above adds entries only
  // below the count and cannot cause this problem by itself.
  if (!tasks.empty() && tasks.rbegin()->first >= content.count)
    content.problem = "a task key beyond the count of " + std::to_string(content.count);
  return content;
}
