#include "storage/settings.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <variant>

#include "platform.h"
#include "plugin_state.h"
#include "settings_values.h"
#include "storage/task_file.h"

namespace {

const char* const kIconKeys[kTaskTypeCount] = {
    "Tickwarden.icons.popup:",   "Tickwarden.icons.run:",     "Tickwarden.icons.logoff:",
    "Tickwarden.icons.restart:", "Tickwarden.icons.suspend:", "Tickwarden.icons.shutdown:",
};

// Reads one value of the table into its field, with the reader its kind names.
struct ReadSetting {
  const char* file;
  const char* key;
  Settings& values;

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

// The logical height of the font; 0 when its description cannot be read.
int fontHeight(HFONT font) {
  LOGFONTA description{};
  if (!font || GetObjectA(font, sizeof description, &description) != sizeof description)
    return 0;
  // A negative height names the character height by its magnitude.
  return std::abs(static_cast<int>(description.lfHeight));
}

// Twice the hot spot's x coordinate: the width of an icon.
int iconWidth(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info))
    return 0;
  // GetIconInfo hands the caller copies of the icon's bitmaps.
  BitmapHandle mask(info.hbmMask);
  BitmapHandle color(info.hbmColor);
  return 2 * static_cast<int>(info.xHotspot);
}

void makeResources() {
  PluginState& s = pluginState();
  s.normalStyle.copyFrom(GetSettingPtr(kStyleItemNormal));

  // Controls may still draw with the old font until the windows are
  // refreshed, so it is kept until then.
  if (s.pluginFont)
    s.retiredFonts.push_back(std::move(s.pluginFont));
  s.pluginFont.reset(CreateStyleFont(GetSettingPtr(kStyleItemNormal)));

  s.selectedStyle.copyFrom(GetSettingPtr(kStyleItemSelected));

  s.seeThroughBrush.reset(s.settings.sctEnabled ? CreateSolidBrush(s.settings.sctColor) : nullptr);
  s.listBackgroundBrush.reset(CreateSolidBrush(s.settings.listBackgroundColor));
  s.normalFillBrush.reset(CreateSolidBrush(s.normalStyle.fillColor()));

  s.titleHeight = fontHeight(s.pluginFont.get()) + 2;
  s.rowHeight = s.titleHeight;
  for (const IconHandle& icon : s.typeIcons) {
    if (icon) {
      const int width = iconWidth(icon.get());
      if (width > s.rowHeight)
        s.rowHeight = width;
    }
  }
}

}  // namespace

void readSettings() {
  PluginState& s = pluginState();
  const char* file = s.settingsFilePath.c_str();
  for (const SettingKey& setting : kSettingKeys)
    std::visit(ReadSetting{file, setting.key, s.settings}, setting.value);
  for (int type = 0; type < kTaskTypeCount; ++type)
    s.typeIcons[type].reset(loadIcon(ReadString(file, kIconKeys[type], nullptr)));
}

void writeWindowPlaces() {
  const PluginState& s = pluginState();
  if (s.settingsFilePath.empty())
    return;
  const char* file = s.settingsFilePath.c_str();
  for (const SettingKey& setting : kSettingKeys) {
    if (setting.written == WrittenBack::Yes)
      WriteInt(file, setting.key, s.settings.*std::get<IntegerSetting>(setting.value).field);
  }
}

HICON loadIcon(const char* name) {
  if (!name)
    return nullptr;
  const PluginState& s = pluginState();
  const std::string path = s.pluginDirectory + name;
  // A path that does not fit the platform's path length is not cut to some
  // other file's name: it fails like a missing file.
  HICON icon = nullptr;
  if (path.size() <= kMaxPathLength)
    icon = static_cast<HICON>(LoadImageA(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
  if (!icon)
    platform().messageBox(s.hostWindow, path.c_str(), "Cannot load icon",
                          MB_TOPMOST | MB_ICONERROR);
  return icon;
}

void configure() {
  readSettings();
  pluginState().tasks.clear();
  loadTasks();
  makeResources();
}
