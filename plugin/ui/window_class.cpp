/*
 * Registers window classes from a zeroed record, so fields left unset stay null, and reports a
 * failed registration to the user before returning false. The error box can also be called on its
 * own.
 */
#include "ui/window_class.h"

#include "platform.h"
#include "plugin_environment.h"

bool registerPluginWindowClass(const char* className, WNDPROC procedure, UINT classStyle,
                               const char* failureText) {
  WNDCLASSA windowClass{};
  windowClass.style = classStyle;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = environment().moduleInstance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.lpszClassName = className;
  if (RegisterClassA(&windowClass))
    return true;
  showErrorBox(failureText);
  return false;
}

void showErrorBox(const char* text) {
  platform().messageBox(environment().hostWindow, text, "Error", MB_TOPMOST | MB_ICONERROR);
}
