#include "storage/settings.h"

#include <cstdlib>
#include <string>

#include "platform.h"
#include "plugin_state.h"
#include "storage/task_file.h"

namespace {

const char* const kIconKeys[kTaskTypeCount] = {
    "Tickwarden.icons.popup:",   "Tickwarden.icons.run:",     "Tickwarden.icons.logoff:",
    "Tickwarden.icons.restart:", "Tickwarden.icons.suspend:", "Tickwarden.icons.shutdown:",
};

int readInt(const char* key, int defaultValue) {
  return ReadInt(pluginState().settingsFilePath.c_str(), key, defaultValue);
}

bool readBool(const char* key, bool defaultValue) {
  return ReadBool(pluginState().settingsFilePath.c_str(), key, defaultValue);
}

COLORREF readColor(const char* key, const char* defaultColor) {
  return ReadColor(pluginState().settingsFilePath.c_str(), key, defaultColor);
}

// The format field holds at most kMaxFormatLength characters; the rest is dropped.
std::string readFormat() {
  const char* value =
      ReadString(pluginState().settingsFilePath.c_str(), "Tickwarden.format:", "$t");
  std::string format = value ? value : "$t";
  if (format.size() > kMaxFormatLength)
    format.resize(kMaxFormatLength);
  return format;
}

// Edit controls that draw with the plug-in font and must never hold a deleted one.
void handFontToControls(HFONT font) {
  PluginState& s = pluginState();
  const HWND controls[] = {s.hourEdit,    s.minuteEdit, s.dayEdit,  s.monthEdit,       s.yearEdit,
                           s.programEdit, s.paramsEdit, s.textEdit, s.popupMessageEdit};
  for (HWND control : controls) {
    if (control && IsWindow(control))
      SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  }
}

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
  s.normalStyle.copyFrom(GetSettingPtr(1));

  FontHandle font(CreateStyleFont(GetSettingPtr(1)));
  handFontToControls(font.get());
  s.pluginFont = std::move(font);

  s.selectedStyle.copyFrom(GetSettingPtr(5));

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
  Settings& v = s.settings;
  v.x = readInt("Tickwarden.x:", 100);
  v.y = readInt("Tickwarden.y:", 100);
  v.width = readInt("Tickwarden.width:", 200);
  v.height = readInt("Tickwarden.height:", 100);
  v.alphaEnabled = readBool("Tickwarden.alphaEnabled:", false);
  v.alphaValue = readInt("Tickwarden.alphaValue:", 100);
  v.sctEnabled = readBool("Tickwarden.sctEnabled:", false);
  v.sctColor = readColor("Tickwarden.sctColor:", "#FFFFFF");
  v.alwaysOnTop = readBool("Tickwarden.alwaysOnTop:", false);
  v.pluginToggle = readBool("Tickwarden.pluginToggle:", false);
  v.margin.left = readInt("Tickwarden.margin.left:", 10);
  v.margin.top = readInt("Tickwarden.margin.top:", 10);
  v.margin.right = readInt("Tickwarden.margin.right:", 10);
  v.margin.bottom = readInt("Tickwarden.margin.bottom:", 10);
  v.listBackgroundColor = readColor("Tickwarden.listBackgroundColor:", "#000000");
  v.format = readFormat();
  v.autoDelete = readBool("Tickwarden.autoDelete:", false);
  v.taskWindowX = readInt("Tickwarden.taskWindow.x:", 100);
  v.taskWindowY = readInt("Tickwarden.taskWindow.y:", 100);
  v.popupWindowX = readInt("Tickwarden.popupWindow.x:", 100);
  v.popupWindowY = readInt("Tickwarden.popupWindow.y:", 100);
  for (int type = 0; type < kTaskTypeCount; ++type)
    s.typeIcons[type].reset(
        loadIcon(ReadString(s.settingsFilePath.c_str(), kIconKeys[type], nullptr)));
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
