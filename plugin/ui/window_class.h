// The plug-in's window classes and its error box.
#pragma once

#include <windows.h>

// Registers one of the plug-in's window classes: the module instance, the
// arrow cursor, no background brush (every window paints from its cached
// image), no icon, no menu. On failure shows the error box with the text.
bool registerPluginWindowClass(const char* className, WNDPROC procedure, UINT classStyle,
                               const char* failureText);

// The plug-in's error box: owned by the host window, captioned "Error".
void showErrorBox(const char* text);
