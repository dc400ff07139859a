// The host's exported settings functions, over the settings store.
#include <array>
#include <string>
#include <string_view>

#include "base/value_text.h"
#include "host_api.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace {

// ReadString results live here, so that each stays valid while 31 more
// strings are read.
const char* keepString(std::string_view text) {
  static std::array<std::string, 32> ring;
  static size_t next = 0;
  // After index 31 comes 0 again, so the 33rd call overwrites the text behind the first call's
  // pointer.
  std::string& slot = ring[next];
  next = (next + 1) % ring.size();
  slot = text;
  return slot.c_str();
}

}  // namespace

extern "C" {

int ReadInt(const char* file, const char* key, int defaultValue) {
  std::string_view text;
  bool found = settingsStore().read(file, key, text);
  int value = defaultValue;
  // A value that is found but does not parse counts as absent: defaultValue is returned by name,
  // whatever the parser left in value.
  return found && parseSettingsInt(text, value) ? value : defaultValue;
}

bool ReadBool(const char* file, const char* key, bool defaultValue) {
  std::string_view text;
  bool found = settingsStore().read(file, key, text);
  bool value = defaultValue;
  return found && parseBoolText(text, value) ? value : defaultValue;
}

COLORREF ReadColor(const char* file, const char* key, const char* defaultColor) {
  std::string_view text;
  bool found = settingsStore().read(file, key, text);
  uint32_t value = 0;
  if (found && parseColorText(text, value))
    return value;
  // The default is text read by the same parser, and gets its turn when the stored color is absent
  // or does not parse. If it is null or does not parse either, the result is 0, which is black.
  if (defaultColor && parseColorText(defaultColor, value))
    return value;
  return 0;
}

const char* ReadString(const char* file, const char* key, const char* defaultString) {
  std::string_view text;
  bool found = settingsStore().read(file, key, text);
  if (found)
    return keepString(unquoteSettingsString(text));
  // The default is copied into the ring too, so the result does not depend on the caller's buffer.
  // Null comes back only for a missing setting with a null default.
  return defaultString ? keepString(defaultString) : nullptr;
}

void WriteInt(const char* file, const char* key, int value) {
  settingsStore().write(file, key, formatSettingsInt(value));
}

void WriteBool(const char* file, const char* key, bool value) {
  settingsStore().write(file, key, formatSettingsBool(value));
}

void WriteString(const char* file, const char* key, const char* value) {
  settingsStore().write(file, key, quoteSettingsString(value ? value : ""));
}

bool DeleteSetting(const char* file, const char* key) {
  return settingsStore().remove(file, key);
}
}
