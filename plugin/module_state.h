// The state of a module that lasts from one start of the plug-in to its
// stop: its timer, its last checked minute, its book. Each module keeps its
// own in a ModuleState at file scope; the ModuleState enlists itself when the
// DLL is loaded, so that resetModuleStates() puts every one of them back to
// its start and none can be left out of a hand-kept list.
//
// Window state does not live here: each window keeps its own on its handle.
#pragma once

#include <cstddef>

// Puts every enlisted state back to a default-made value.
void resetModuleStates();
// How many states are enlisted.
size_t enlistedModuleStates();

namespace module_state_detail {
using ResetFunction = void (*)(void* state);
void enlist(ResetFunction reset, void* state);
}  // namespace module_state_detail

template <typename State>
class ModuleState {
 public:
  ModuleState() {
    module_state_detail::enlist([](void* state) { *static_cast<State*>(state) = State{}; },
                                &state_);
  }
  ModuleState(const ModuleState&) = delete;
  ModuleState& operator=(const ModuleState&) = delete;

  State& get() { return state_; }
  State& operator*() { return state_; }
  State* operator->() { return &state_; }

 private:
  State state_{};
};
