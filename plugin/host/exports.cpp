// The entry points that the host calls, with C linkage under their plain names.
// Each runs behind the entry guard: nothing thrown reaches the host.
#include <windows.h>

#include "host/lifecycle.h"
#include "plugin_info.h"
#include "guard/entry_guard.h"

extern "C" {

__declspec(dllexport) const char* pluginInfo(int index) {
  const char* answer = "Tickwarden " TICKWARDEN_VERSION;
  runGuarded(GuardedStep{"answer the host"}, [&] { answer = pluginInfoText(index); });
  return answer;
}

__declspec(dllexport) int beginPlugin(HINSTANCE module) {
  return guardStart("start", [&] { return startPlugin(module); });
}

__declspec(dllexport) int beginSlitPlugin(HINSTANCE module, HWND slit) {
  return guardStart("start", [&] { return startSlitPlugin(module, slit); });
}

__declspec(dllexport) int beginPluginEx(HINSTANCE module, HWND slit) {
  return guardStart("start", [&] { return startSlitPlugin(module, slit); });
}

__declspec(dllexport) void endPlugin(HINSTANCE) {
  runGuarded(GuardedStep{"stop"}, [] { stopPlugin(); });
}
}
