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

// At WM_NCCREATE: a new state on the window, and the handle that its module
// keeps of its one window of the kind names it. Throws (the window is then
// not made) when memory runs out.
template <typename State>
State& attachWindowState(HWND window, HWND& moduleHandle) {
  State* state = new State{};
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  moduleHandle = window;
  return *state;
}

// At WM_NCDESTROY: the state goes with its window, and the module's handle
// names no window any more.
template <typename State>
void detachWindowState(HWND window, HWND& moduleHandle) {
  State* state = windowStateOf<State>(window);
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  delete state;
  if (moduleHandle == window)
    moduleHandle = nullptr;
}
