/*
 * One module-wide handle, handed to attach and detach, leads the lookups to the state kept for the
 * list window.
 */
#include "windows/list_window_state.h"

#include <stdexcept>

#include "module_state.h"
#include "ui/window_state.h"

namespace {

ModuleState<HWND> listWindow;

}  // namespace

ListWindowState& attachListWindowState(HWND window) {
  return attachWindowState<ListWindowState>(window, *listWindow);
}

void detachListWindowState(HWND window) {
  detachWindowState<ListWindowState>(window, *listWindow);
}

HWND listWindowHandle() {
  return *listWindow;
}

ListWindowState* findListWindowState() {
  return windowStateOf<ListWindowState>(*listWindow);
}

ListWindowState& listWindowState() {
  ListWindowState* state = findListWindowState();
  // Code that may run with no list window, such as refreshList, calls findListWindowState and
  // tests for null.
  if (!state)
    throw std::logic_error("there is no list window");
  return *state;
}
