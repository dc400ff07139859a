// The list window's own state: its cached picture, the size of its list area
// and how it sets its layered attributes. It is made with the window
// (WM_NCCREATE) and kept on its handle until the window goes (WM_NCDESTROY);
// the module keeps only the handle. The list window's modules (its
// procedure, its paint, its hit test and its placement) change it.
#pragma once

#include <windows.h>

#include "handles.h"

using SetLayeredWindowAttributesFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

struct ListWindowState {
  BitmapHandle image;
  int innerWidth = 0;
  int innerHeight = 0;
  // Null for a window that is not layered.
  SetLayeredWindowAttributesFn setLayeredWindowAttributes = nullptr;
};

// At WM_NCCREATE: the window becomes the list window, with a new state.
ListWindowState& attachListWindowState(HWND window);
// At WM_NCDESTROY: the state goes with the window, and there is no list
// window any more.
void detachListWindowState(HWND window);

// Null while there is no list window.
HWND listWindowHandle();
// The list window's state; null while there is no list window.
ListWindowState* findListWindowState();
// The list window's state; throws std::logic_error while there is none.
ListWindowState& listWindowState();
