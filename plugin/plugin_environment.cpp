#include "plugin_environment.h"

PluginEnvironment& environment() {
  static PluginEnvironment current;
  return current;
}

void resetEnvironment() {
  environment() = PluginEnvironment{};
}
