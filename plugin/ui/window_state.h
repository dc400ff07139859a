// A window's own state: made when the window is made (WM_NCCREATE), kept on
// its handle (GWLP_USERDATA) and freed when it is destroyed (WM_NCDESTROY),
// so that no file-scope record outlives its window.
#pragma once

#include <windows.h>

// The window's state; null before WM_NCCREATE, after WM_NCDESTROY and for a
// null or foreign window.
template <typename State>
State* windowStateOf(HWND window) {
  if (!window)
    return nullptr;
  return reinterpret_cast<State*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// At WM_NCCREATE: a new state on the window. Throws (the window is then not
// made) when memory runs out.
template <typename State>
State& attachWindowState(HWND window) {
  State* state = new State{};
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  return *state;
}

// At WM_NCDESTROY: the state goes with its window.
template <typename State>
void detachWindowState(HWND window) {
  State* state = windowStateOf<State>(window);
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  delete state;
}
