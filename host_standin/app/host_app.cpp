/*
 * Runs the host from window creation to exit code, and the short client run that hands over a
 * command. runHost creates the windows first, then connects the settings and close callbacks,
 * loads the style, starts the plug-ins and pumps messages until WM_QUIT. Teardown goes through
 * plug-ins, slit and host window, and ends with the settings.
 */
#include "app/host_app.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/error_box.h"
#include "app/exec_client.h"
#include "app/host_window.h"
#include "app/plugin_loader.h"
#include "app/settings_reports.h"
#include "base/host_paths.h"
#include "settings/settings_store.h"
#include "slit/slit.h"
#include "style/style.h"

namespace {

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
    showErrorBox("The host window could not be created.");
    return 1;
  }
  setSettingsActivityCallback(requestEndOfMessageSettings);
  reportSettingsFailuresInErrorBoxes();
  // Closing only ends the message loop, so the host window still exists while the plug-ins are
  // stopped below.
  setHostCloseHandler([] { PostQuitMessage(0); });
  showStyleProblems(reloadHostStyle());
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);

  std::vector<LoadedPlugin> plugins = startPlugins(options);

  MSG msg;
  int exitCode = 0;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // GetMessageA also ends the loop with -1 on an error, and msg then holds no quit code.
  if (msg.message == WM_QUIT)
    exitCode = static_cast<int>(msg.wParam);

  endPlugins(plugins);
  destroySlitWindow();
  setSettingsActivityCallback(nullptr);
  destroyHostWindow();
  // Saved last, so that changes made by plug-ins while they end are included. A failed save turns
  // exit code 0 into 3 but leaves any other code alone.
  if (!saveSettingsBeforeQuit())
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
