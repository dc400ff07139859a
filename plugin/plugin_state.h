// The one process-wide record of the plug-in's state, and the refresh helpers
// that drop the windows' cached images.
#pragma once

#include <windows.h>

#include <array>
#include <cstring>
#include <string>

#include "handles.h"
#include "host_api.h"
#include "model/task_list.h"

// Longest text the fixed-length fields hold, without the terminating NUL.
constexpr size_t kMaxPathLength = 259;
constexpr size_t kMaxFormatLength = 99;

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

struct Margins {
  int left = 10;
  int top = 10;
  int right = 10;
  int bottom = 10;
};

// Every value of the settings file, with its default.
struct Settings {
  int x = 100;
  int y = 100;
  int width = 200;
  int height = 100;
  bool alphaEnabled = false;
  int alphaValue = 100;
  bool sctEnabled = false;
  COLORREF sctColor = RGB(255, 255, 255);
  bool alwaysOnTop = false;
  bool pluginToggle = false;
  Margins margin;
  COLORREF listBackgroundColor = RGB(0, 0, 0);
  std::string format = "$t";  // at most kMaxFormatLength characters
  bool autoDelete = false;
  int taskWindowX = 100;
  int taskWindowY = 100;
  int popupWindowX = 100;
  int popupWindowY = 100;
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
  BitmapHandle popupImage;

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

  // How often saveTasks ran, so that a step that fails knows whether it saved.
  unsigned long taskFileSaves = 0;
};

PluginState& pluginState();

// True when the selected index names a task of the list.
bool hasSelectedTask();

// Drops the list window's cached image and invalidates the window.
void refreshList();
// refreshList, then the same for the task definition and popup windows.
void refreshAllWindows();
