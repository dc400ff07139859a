/*
 * Turns the argument list into a HostOptions, where each option takes the argument after it as its
 * value. The first mistake puts a message in error and ends the reading, so the result then holds
 * only what came before it. Which options exclude each other is checked after the loop, so their
 * order does not matter.
 */
#include "app/command_line.h"

namespace {

// A longer wait than ten minutes is a typing error, not a slow start.
constexpr DWORD kLongestHostWaitMs = 600000;

// Whole decimal milliseconds within the longest wait.
std::optional<DWORD> readWaitMs(const std::string& text) {
  // Six digits are enough for 600000 and keep std::stoul from overflowing; "0600000", a sign or a
  // space is refused.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const DWORD ms = static_cast<DWORD>(std::stoul(text));
  if (ms > kLongestHostWaitMs)
    return std::nullopt;
  return ms;
}

}  // namespace

HostOptions parseCommandLine(const std::vector<std::string>& arguments) {
  HostOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    const bool known = option == "-exec" || option == "-plugin" || option == "-slit-plugin" ||
                       option == "-wait-for-host";
    if (!known) {
      options.error = "Unknown argument: " + option;
      return options;
    }
    if (i + 1 >= arguments.size()) {
      options.error = option + " needs a value";
      return options;
    }
    // Taken as it stands, even if it looks like an option: "-exec -plugin" makes "-plugin" the
    // command.
    const std::string& value = arguments[++i];
    if (option == "-exec") {
      options.execCommand = value;
    } else if (option == "-wait-for-host") {
      // A wait of "0" is a value too, distinct from no wait given.
      options.hostWaitMs = readWaitMs(value);
      if (!options.hostWaitMs) {
        options.error = "-wait-for-host needs whole milliseconds from 0 to " +
                        std::to_string(kLongestHostWaitMs) + ", not " + value;
        return options;
      }
    } else {
      options.plugins.push_back({value, option == "-slit-plugin"});
    }
  }
  if ((options.execCommand || options.hostWaitMs) && !options.plugins.empty())
    options.error = std::string(options.execCommand ? "-exec" : "-wait-for-host") +
                    " cannot be combined with plug-ins";
  return options;
}
