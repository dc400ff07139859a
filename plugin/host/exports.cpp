// The entry points that the host calls, with C linkage under their plain names.
#include <windows.h>

#include "host/lifecycle.h"

extern "C" {

__declspec(dllexport) const char* pluginInfo(int index) {
  return pluginInfoText(index);
}

__declspec(dllexport) int beginPlugin(HINSTANCE module) {
  return startPlugin(module);
}

__declspec(dllexport) int beginSlitPlugin(HINSTANCE module, HWND slit) {
  return startSlitPlugin(module, slit);
}

__declspec(dllexport) int beginPluginEx(HINSTANCE module, HWND slit) {
  return startSlitPlugin(module, slit);
}

__declspec(dllexport) void endPlugin(HINSTANCE) {
  stopPlugin();
}
}
