#include "windows/list_window_state.h"

#include "module_state.h"

namespace {

ModuleState<ListWindowState> state;

}  // namespace

ListWindowState& listWindowState() {
  return *state;
}
