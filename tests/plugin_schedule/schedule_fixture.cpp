#include "schedule_fixture.h"

#include <fstream>
#include <sstream>

#include "plugin_state.h"

std::string resetScheduleState(bool autoDelete) {
  PluginState& s = pluginState();
  s.tasks.clear();
  s.selectedIndex = -1;
  s.scrollOffset = 0;
  s.listWindow = nullptr;
  s.taskWindow = nullptr;
  s.popupWindow = nullptr;
  s.timerId = 0;
  s.settings.autoDelete = autoDelete;

  static int folderNumber = 0;
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  const std::string folder = std::string(temp) + "tickwarden_schedule_" +
                             std::to_string(GetCurrentProcessId()) + "_" +
                             std::to_string(++folderNumber) + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  s.pluginDirectory = folder;
  s.taskFilePath = folder + "Tickwarden.tsx";
  DeleteFileA(s.taskFilePath.c_str());
  return s.taskFilePath;
}

Task taskDueAt(const SYSTEMTIME& when, const char* name, int type) {
  return Task(true, static_cast<int16_t>(type), when.wHour, when.wMinute, when.wDay, when.wMonth,
              when.wYear, name, name, "");
}

std::string fileContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return "(missing)";
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}
