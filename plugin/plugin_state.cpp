/*
 * Makes the record on first use; a reset assigns into it, so references stay valid.
 */
#include "plugin_state.h"

PluginState& pluginState() {
  static PluginState state;
  return state;
}

void resetPluginState() {
  pluginState() = PluginState{};
}

bool hasSelectedTask() {
  const PluginState& s = pluginState();
  return s.selectedIndex >= 0 && s.selectedIndex < s.tasks.count();
}
