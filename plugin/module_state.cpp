#include "module_state.h"

#include <vector>

namespace {

struct Enlisted {
  module_state_detail::ResetFunction reset;
  void* state;
};

// Made on first use: the states enlist while the DLL's statics are made, in
// an order that no file controls.
std::vector<Enlisted>& enlisted() {
  static std::vector<Enlisted> states;
  return states;
}

}  // namespace

void module_state_detail::enlist(ResetFunction reset, void* state) {
  enlisted().push_back(Enlisted{reset, state});
}

void resetModuleStates() {
  for (const Enlisted& entry : enlisted())
    entry.reset(entry.state);
}

size_t enlistedModuleStates() {
  return enlisted().size();
}
