#include "storage/settings.h"

#include <cstdio>
#include <string>
#include <utility>
#include <variant>

#include "module_state.h"
#include "platform.h"
#include "plugin_environment.h"

namespace {

ModuleState<Settings> settings;

// "Tickwarden.icons.popup:": each type's icon is named by its word.
std::string iconKey(const TaskTypeRow& type) {
  return std::string("Tickwarden.icons.") + type.word + ":";
}

// Reads one value of the table into its field, with the reader its kind names.
struct ReadSetting {
  const char* file;
  const char* key;
  Settings& values;
  WindowPlaces& places;

  void operator()(const PlaceSetting& s) const { places.*s.field = ReadInt(file, key, s.fallback); }
  void operator()(const IntegerSetting& s) const {
    values.*s.field = ReadInt(file, key, s.fallback);
  }
  void operator()(const MarginSetting& s) const {
    values.margin.*s.side = ReadInt(file, key, s.fallback);
  }
  void operator()(const FlagSetting& s) const { values.*s.field = ReadBool(file, key, s.fallback); }
  void operator()(const ColourSetting& s) const {
    char fallback[8];
    std::snprintf(fallback, sizeof fallback, "#%02X%02X%02X", GetRValue(s.fallback),
                  GetGValue(s.fallback), GetBValue(s.fallback));
    values.*s.field = ReadColor(file, key, fallback);
  }
  // The text is copied at once, before another read can change it.
  void operator()(const TextSetting& s) const {
    const char* value = ReadString(file, key, s.fallback);
    std::string text = value ? value : s.fallback;
    if (text.size() > s.maxLength)
      text.resize(s.maxLength);
    values.*s.field = std::move(text);
  }
};

}  // namespace

Settings& currentSettings() {
  return *settings;
}

PlacesAndIcons readSettings() {
  const char* file = environment().settingsFilePath.c_str();
  PlacesAndIcons read;
  for (const SettingKey& setting : kSettingKeys)
    std::visit(ReadSetting{file, setting.key, *settings, read.places}, setting.value);
  for (const TaskTypeRow& type : kTaskTypes)
    read.typeIcons[type.type].reset(loadIcon(ReadString(file, iconKey(type).c_str(), nullptr)));
  return read;
}

void writeWindowPlaces(const WindowPlaces& places) {
  const std::string& path = environment().settingsFilePath;
  if (path.empty())
    return;
  for (const SettingKey& setting : kSettingKeys) {
    if (const auto* place = std::get_if<PlaceSetting>(&setting.value))
      WriteInt(path.c_str(), setting.key, places.*place->field);
  }
}

HICON loadIcon(const char* name) {
  if (!name)
    return nullptr;
  const PluginEnvironment& env = environment();
  const std::string path = env.pluginDirectory + name;
  // A path that does not fit the platform's path length is not cut to some
  // other file's name: it fails like a missing file.
  HICON icon = nullptr;
  if (path.size() <= kMaxPathLength)
    icon = static_cast<HICON>(LoadImageA(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
  if (!icon)
    reportMissingFile(path, "Cannot load icon");
  return icon;
}

void reportMissingFile(const std::string& path, const char* caption) {
  platform().messageBox(environment().hostWindow, path.c_str(), caption, MB_TOPMOST | MB_ICONERROR);
}
