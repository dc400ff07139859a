// The list window: one row per task, and the plug-in's input point. The host
// sends it broadcasts and reconfigures, which it hands to the handlers that
// start-up installs.
#pragma once

#include <windows.h>

#include "windows/list_window_state.h"

struct ListWindowHandlers {
  // A broadcast command (the text may be null).
  void (*command)(HWND window, const char* text);
  // The host's configuration changed.
  void (*reconfigure)(HWND window);
  // The right button was released over the window.
  void (*contextMenu)();
};
void setListWindowHandlers(const ListWindowHandlers& handlers);

// Makes the list window, layered where the platform can set the attributes
// of a layered window.
bool createListWindow();
// The same with the platform's SetLayeredWindowAttributes given: null makes
// a window that is not layered.
bool createListWindow(SetLayeredWindowAttributesFn setLayeredAttributes);
// Destroys the list window and unregisters its class.
void destroyListWindow();
LRESULT CALLBACK listWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Sends the slit a message about the list window: kSlitMsgAdd, kSlitMsgUpdate
// or kSlitMsgRemove.
void tellSlitAboutListWindow(UINT message);
