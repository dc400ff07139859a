// A window that stands in for the list window: to the plug-in it is the list
// window (the list window's procedure gives it the list window's state at its
// creation and takes it at its destruction), but every other message goes to
// the default procedure, so that a test drives the commands, the book and the
// list's refresh without the list window's own behaviour.
#pragma once

#include <windows.h>

// A hidden stand-in at the given place; DestroyWindow ends it and leaves the
// plug-in without a list window.
HWND createListWindowStandIn(int x, int y, int width, int height);
