/*
 * Holds the one environment record, which resetModuleStates() puts back to its defaults.
 */
#include "plugin_environment.h"

#include "module_state.h"

namespace {

ModuleState<PluginEnvironment> current;

}  // namespace

PluginEnvironment& environment() {
  return *current;
}
