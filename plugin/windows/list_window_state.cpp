#include "windows/list_window_state.h"

ListWindowState& listWindowState() {
  static ListWindowState state;
  return state;
}

void resetListWindowState() {
  listWindowState() = ListWindowState{};
}
