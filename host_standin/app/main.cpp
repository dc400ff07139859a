// blackbox.exe: the host stand-in, or with -exec the client that hands a
// command to the running host.
#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/error_box.h"
#include "app/host_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // msvcrt misreads IANA zone names in TZ; without TZ it uses the system's zone.
  _putenv("TZ=");
  _tzset();

  std::vector<std::string> arguments;
  for (int i = 1; i < __argc; ++i)
    arguments.emplace_back(__argv[i]);
  const HostOptions options = parseCommandLine(arguments);
  if (!options.error.empty()) {
    const std::string text = options.error +
                             "\n\nUsage: blackbox.exe [-plugin PATH]... [-slit-plugin PATH]...\n"
                             "       blackbox.exe -exec \"COMMAND\"";
    showErrorBox(text);
    return 2;
  }
  if (options.execCommand)
    return runExec(*options.execCommand);
  return runHost(instance, options);
}
