// The host's exported settings functions, over the settings store.
#include <array>
#include <string>

#include "host/host_api.h"
#include "settings_store.h"
#include "settings_values.h"

namespace {

// ReadString results live here, so that each stays valid while 31 more
// strings are read.
const char* keepString(const std::string& text) {
  static std::array<std::string, 32> ring;
  static size_t next = 0;
  std::string& slot = ring[next];
  // Wraps around, so the 33rd call overwrites the string of the first.
  next = (next + 1) % ring.size();
  slot = text;
  return slot.c_str();
}

}  // namespace

extern "C" {

int ReadInt(const char* file, const char* key, int defaultValue) {
  const std::string* text = settingsStore().read(file, key);
  int value = defaultValue;
  // Text that is no integer gives the default, just as a missing key does.
  return text && parseSettingsInt(*text, value) ? value : defaultValue;
}

bool ReadBool(const char* file, const char* key, bool defaultValue) {
  const std::string* text = settingsStore().read(file, key);
  bool value = defaultValue;
  return text && parseSettingsBool(*text, value) ? value : defaultValue;
}

// Tries the stored text, then the default's text, and ends at 0 when neither parses.
COLORREF ReadColor(const char* file, const char* key, const char* defaultColor) {
  const std::string* text = settingsStore().read(file, key);
  uint32_t value = 0;
  if (text && parseSettingsColor(*text, value))
    return value;
  if (defaultColor && parseSettingsColor(defaultColor, value))
    return value;
  return 0;
}

const char* ReadString(const char* file, const char* key, const char* defaultString) {
  const std::string* text = settingsStore().read(file, key);
  if (text)
    return keepString(*text);
  // The default is copied into the ring too, so the result does not depend on the caller's buffer.
  // Null comes back only for a missing key with a null default; a stored empty value gives "".
  return defaultString ? keepString(defaultString) : nullptr;
}

void WriteInt(const char* file, const char* key, int value) {
  // The result of write is dropped, so the caller does not learn of a refusal.
  settingsStore().write(file, key, formatSettingsInt(value));
}

void WriteBool(const char* file, const char* key, bool value) {
  settingsStore().write(file, key, formatSettingsBool(value));
}

void WriteString(const char* file, const char* key, const char* value) {
  // A null value is written as an empty one, leaving the key in place.
  settingsStore().write(file, key, value ? value : "");
}

bool DeleteSetting(const char* file, const char* key) {
  return settingsStore().remove(file, key);
}
}
