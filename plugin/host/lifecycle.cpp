#include "host/lifecycle.h"

#include "plugin_state.h"

const char* pluginInfoText(int index) {
  switch (index) {
    case 1:
      return "Tickwarden";
    case 2:
      return "0.0.3";
    case 3:
      return "The Tickwarden developers";
    case 4:
      return "2026-12-20";
    case 5:
      return "https://tickwarden.example.org/";
    case 6:
      return "developers@tickwarden.example.org";
    default:
      return "Tickwarden 0.0.3";
  }
}

int startPlugin(HINSTANCE) { return 1; }
int startSlitPlugin(HINSTANCE, HWND) { return 1; }
void stopPlugin() {}

PluginPaths derivePluginPaths(const std::string&) { return {}; }
