#include "storage/unread_lines.h"

#include <windows.h>

#include <optional>

#include "host_api.h"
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

}  // namespace

std::string unreadFilePathIn(const std::string& pluginDirectory) {
  std::string path = pluginDirectory + kUnreadFileName;
  return path.size() <= kMaxPathLength ? path : std::string();
}

void writeUnreadLines(const std::string& path, const std::vector<PopupLine>& lines) {
  if (path.empty())
    return;
  const char* file = path.c_str();
  DeleteSetting(file, "*");
  WriteInt(file, kCountKey, static_cast<int>(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i) {
    const int index = static_cast<int>(i);
    WriteString(file, lineKey(index, "due").c_str(), storedMinuteText(lines[i].due).c_str());
    WriteString(file, lineKey(index, "shown").c_str(), lines[i].shown.c_str());
    WriteString(file, lineKey(index, "reminder").c_str(), lines[i].reminder.c_str());
  }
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
