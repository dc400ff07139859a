// The list window's own record: its handle, its cached picture and the size
// of its list area, shared by the list window's modules (its procedure, its
// paint, its hit test and its placement) and changed only by them.
#pragma once

#include <windows.h>

#include "handles.h"

using SetLayeredWindowAttributesFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

struct ListWindowState {
  HWND window = nullptr;
  BitmapHandle image;
  int innerWidth = 0;
  int innerHeight = 0;
  // Null where the platform has no layered windows.
  SetLayeredWindowAttributesFn setLayeredWindowAttributes = nullptr;
};

ListWindowState& listWindowState();
