#include "support/plugin_fixture.h"

#include <cstring>

#include "host/host_api.h"
#include "plugin_state.h"

PluginTest::PluginTest() {
  resetPluginState();
}

PluginTest::~PluginTest() {
  resetPluginState();
}

void makeResources(int rowHeight, int titleHeight) {
  PluginState& s = pluginState();
  s.normalStyle.copyFrom(GetSettingPtr(1));
  s.selectedStyle.copyFrom(GetSettingPtr(5));
  s.pluginFont.reset(CreateStyleFont(GetSettingPtr(1)));
  s.seeThroughBrush.reset(s.settings.sctEnabled ? CreateSolidBrush(s.settings.sctColor) : nullptr);
  s.listBackgroundBrush.reset(CreateSolidBrush(s.settings.listBackgroundColor));
  s.normalFillBrush.reset(CreateSolidBrush(s.normalStyle.fillColor()));
  s.rowHeight = rowHeight;
  s.titleHeight = titleHeight;
}

void setSolidStyle(StyleCopy& style, COLORREF fill, COLORREF text) {
  // A zeroed item is a solid fill without border in the host's layout.
  style.bytes.fill(0);
  std::memcpy(style.bytes.data() + kStyleFillColorOffset, &fill, sizeof fill);
  std::memcpy(style.bytes.data() + kStyleTextColorOffset, &text, sizeof text);
}

std::string newTestFolder(const std::string& prefix) {
  static int serial = 0;
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + prefix + "-" +
                             std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++serial) + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

void removeTestFolder(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        DeleteFileA((folder + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}
