#include "storage/unread_lines.h"

#include <windows.h>

#include <optional>

#include "host_api.h"
#include "model/civil_time.h"
#include "plugin_environment.h"
#include "storage/stored_value.h"

namespace {

constexpr char kCountKey[] = "Tickwarden.unread.count:";

std::string lineKey(int index, const char* name) {
  return "Tickwarden.unread[" + std::to_string(index) + "]." + name + ":";
}

// The stored text of a key, copied at once; nothing for a missing key.
std::optional<std::string> storedText(const char* file, const std::string& key) {
  const char* value = ReadString(file, key.c_str(), nullptr);
  if (!value)
    return std::nullopt;
  return std::string(value);
}

struct StoredLine {
  // At least one of its keys is there.
  bool present = false;
  // All of them are, and its minute can be read.
  std::optional<PopupLine> line;
};

StoredLine readLine(const char* file, int index) {
  const std::optional<std::string> due = storedText(file, lineKey(index, "due"));
  const std::optional<std::string> shown = storedText(file, lineKey(index, "shown"));
  const std::optional<std::string> reminder = storedText(file, lineKey(index, "reminder"));
  StoredLine stored;
  stored.present = due || shown || reminder;
  const std::optional<CivilMinute> minute = due ? storedMinuteOf(*due) : std::nullopt;
  if (minute && shown && reminder)
    stored.line = PopupLine{*shown, *reminder, *minute};
  return stored;
}

void writeLine(const char* file, int index, const PopupLine& line) {
  WriteString(file, lineKey(index, "due").c_str(), isoMinuteText(line.due).c_str());
  WriteString(file, lineKey(index, "shown").c_str(), line.shown.c_str());
  WriteString(file, lineKey(index, "reminder").c_str(), line.reminder.c_str());
}

}  // namespace

std::string unreadFilePathIn(const std::string& pluginDirectory) {
  std::string path = pluginDirectory + kUnreadFileName;
  return path.size() <= kMaxPathLength ? path : std::string();
}

void writeUnreadLines(const std::string& path, const std::vector<PopupLine>& lines,
                      size_t alreadyStored) {
  if (path.empty())
    return;
  const char* file = path.c_str();
  // Lines added below those stored are written alone: a popup that grows by
  // a line each minute does not write all of them each time.
  size_t first = alreadyStored;
  if (first == 0 || first > lines.size()) {
    DeleteSetting(file, "*");
    first = 0;
  }
  // The new lines before the count: a stop in between leaves them past the
  // count, where a load still finds them.
  for (size_t i = first; i < lines.size(); ++i)
    writeLine(file, static_cast<int>(i), lines[i]);
  WriteInt(file, kCountKey, static_cast<int>(lines.size()));
}

void clearUnreadLines(const std::string& path) {
  if (!path.empty())
    DeleteSetting(path.c_str(), "*");
}

std::vector<PopupLine> readUnreadLines(const std::string& path) {
  std::vector<PopupLine> lines;
  if (path.empty() || GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
    return lines;
  const char* file = path.c_str();
  int32_t count = 0;
  const std::optional<std::string> countText = storedText(file, kCountKey);
  if (!countText || !parseStoredNumber(countText->c_str(), count) || count < 0)
    count = 0;
  if (count > kMaxUnreadLines)
    count = kMaxUnreadLines;
  // The indexes that the count names, then any that follow it up to the
  // first without a key: a count that is wrong loses no line stored.
  int index = 0;
  for (; index < count; ++index)
    if (const std::optional<PopupLine> line = readLine(file, index).line)
      lines.push_back(*line);
  for (; index < kMaxUnreadLines; ++index) {
    const StoredLine stored = readLine(file, index);
    if (!stored.present)
      break;
    if (stored.line)
      lines.push_back(*stored.line);
  }
  return lines;
}
