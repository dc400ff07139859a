#include "host_app.h"

#include <cstdio>
#include <string>
#include <vector>

#include "exec_client.h"
#include "host_paths.h"
#include "host_window.h"
#include "plugin_loader.h"
#include "settings_store.h"
#include "slit.h"
#include "style_item.h"

namespace {

void showStartupProblems(const std::vector<std::string>& problems) {
  if (problems.empty())
    return;
  std::string text = "These lines of the style file " + styleFilePath() + " were not understood:";
  for (const std::string& problem : problems)
    text += "\n" + problem;
  MessageBoxA(GetBBWnd(), text.c_str(), "Error", MB_OK | MB_ICONERROR | MB_TOPMOST);
}

std::vector<LoadedPlugin> startPlugins(const HostOptions& options) {
  const std::string folder = executableDirectory();
  std::vector<PluginEntry> entries =
      options.plugins.empty() ? readPluginListFile(folder + "plugins.rc") : options.plugins;
  std::vector<LoadedPlugin> loaded;
  for (PluginEntry entry : entries) {
    entry.path = resolvePluginPath(entry.path, folder);
    if (auto plugin = loadPlugin(entry, slitWindow()))
      loaded.push_back(*plugin);
  }
  return loaded;
}

}  // namespace

int runHost(HINSTANCE instance, const HostOptions& options) {
  HWND window = createHostWindow(instance);
  if (!window || !createSlitWindow(instance)) {
    MessageBoxA(nullptr, "The host window could not be created.", "Error",
                MB_OK | MB_ICONERROR | MB_TOPMOST);
    return 1;
  }
  setSettingsActivityCallback(requestEndOfMessageSettings);
  setHostCloseHandler([] { PostQuitMessage(0); });
  showStartupProblems(reloadHostStyle());
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);

  std::vector<LoadedPlugin> plugins = startPlugins(options);

  MSG msg;
  int exitCode = 0;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (msg.message == WM_QUIT)
    exitCode = static_cast<int>(msg.wParam);

  endPlugins(plugins);
  destroySlitWindow();
  setSettingsActivityCallback(nullptr);
  destroyHostWindow();
  if (!flushSettings())
    exitCode = exitCode ? exitCode : 3;
  return exitCode;
}

int runExec(const std::string& command) {
  const ExecResult result = sendCommandToHost(findRunningHost(), command);
  if (result == kExecNoHost)
    std::fputs("No running host was found.\n", stderr);
  else if (result == kExecRefused)
    std::fputs("The running host did not take the command.\n", stderr);
  return result;
}
