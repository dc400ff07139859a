#include "app/command_line.h"

HostOptions parseCommandLine(const std::vector<std::string>& arguments) {
  HostOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    const bool known = option == "-exec" || option == "-plugin" || option == "-slit-plugin";
    if (!known) {
      options.error = "Unknown argument: " + option;
      return options;
    }
    if (i + 1 >= arguments.size()) {
      options.error = option + " needs a value";
      return options;
    }
    const std::string& value = arguments[++i];
    if (option == "-exec")
      options.execCommand = value;
    else
      options.plugins.push_back({value, option == "-slit-plugin"});
  }
  if (options.execCommand && !options.plugins.empty())
    options.error = "-exec cannot be combined with plug-ins";
  return options;
}
