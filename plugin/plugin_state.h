// The one process-wide record of the plug-in's state. Each module keeps its
// part here and is the only one to touch it; the windows' handles and images
// are changed only through the functions of their window.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "handles.h"
#include "host_api.h"
#include "model/popup_lines.h"
#include "model/task_list.h"
#include "settings_values.h"

// The longest path the plug-in uses: the platform's path limit without the
// terminating NUL. A longer plug-in path fails the start, and a longer icon
// path loads no icon, instead of being cut to some other file's name.
constexpr size_t kMaxPathLength = 259;

// A private copy of one of the host's style items.
struct StyleCopy {
  std::array<unsigned char, kStyleItemSize> bytes{};

  void copyFrom(const void* item) {
    if (item)
      std::memcpy(bytes.data(), item, bytes.size());
  }
  void* item() { return bytes.data(); }
  COLORREF fillColor() const { return colorAt(kStyleFillColorOffset); }
  COLORREF textColor() const { return colorAt(kStyleTextColorOffset); }

 private:
  COLORREF colorAt(size_t offset) const {
    COLORREF color;
    std::memcpy(&color, bytes.data() + offset, sizeof color);
    return color;
  }
};

using SetLayeredWindowAttributesFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

struct PluginState {
  // Task list and selection.
  TaskList tasks;
  int selectedIndex = -1;
  int scrollOffset = 0;

  // List window.
  HWND listWindow = nullptr;
  BitmapHandle listImage;
  int innerWidth = 0;
  int innerHeight = 0;

  // Settings and the drawing resources that configure derives from them.
  Settings settings;
  StyleCopy normalStyle;
  StyleCopy selectedStyle;
  FontHandle pluginFont;
  // Fonts that configure replaced while controls may still draw with them:
  // kept until refreshAllWindows has handed every control the new one.
  std::vector<FontHandle> retiredFonts;
  BrushHandle seeThroughBrush;
  BrushHandle listBackgroundBrush;
  BrushHandle normalFillBrush;
  std::array<IconHandle, kTaskTypeCount> typeIcons;
  int titleHeight = 2;
  int rowHeight = 2;

  // Host and files.
  HWND hostWindow = nullptr;
  HINSTANCE moduleInstance = nullptr;
  HWND slitWindow = nullptr;
  std::string pluginDirectory;
  std::string settingsFilePath;
  std::string taskFilePath;
  SetLayeredWindowAttributesFn setLayeredWindowAttributes = nullptr;

  // Popup window.
  HWND popupWindow = nullptr;
  HWND popupMessageEdit = nullptr;
  HWND popupOkButton = nullptr;
  // "Snooze N min", only while the snooze setting is 1 to 1440.
  HWND popupSnoozeButton = nullptr;
  BitmapHandle popupImage;
  // What the message box shows, line by line, with what a snooze reminds of.
  std::vector<PopupLine> popupLines;

  // Task definition window.
  HWND taskWindow = nullptr;
  BitmapHandle taskWindowImage;
  HWND typeList = nullptr;
  HWND hourEdit = nullptr;
  HWND minuteEdit = nullptr;
  HWND dayEdit = nullptr;
  HWND monthEdit = nullptr;
  HWND yearEdit = nullptr;
  HWND programEdit = nullptr;
  HWND paramsEdit = nullptr;
  HWND textEdit = nullptr;
  HWND browseButton = nullptr;
  HWND updateButton = nullptr;
  HWND discardButton = nullptr;
  // Shows the rule word that Update writes; a click steps to the next rule.
  HWND repeatButton = nullptr;

  // Minute scheduler.
  UINT_PTR timerId = 0;
  // The minute number of the last check. A tick that comes early still reads
  // this minute and leaves it; any other minute is checked, also after the
  // clock was set back (fired tasks are inactive or moved on, so none fires
  // twice).
  int64_t lastCheckedMinute = 0;

  // How often saveTasks ran, so that a step that fails knows whether it saved.
  unsigned long taskFileSaves = 0;
};

PluginState& pluginState();
// Puts every value of the record back to its start: the owned GDI objects are
// released, the windows are not destroyed (destroy them first).
void resetPluginState();

// True when the selected index names a task of the list.
bool hasSelectedTask();
