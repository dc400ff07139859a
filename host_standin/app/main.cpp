// blackbox.exe: the host stand-in, or with -exec the client that hands a
// command to the running host (and with -wait-for-host one that waits for it).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/error_box.h"
#include "app/exec_client.h"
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
                             "       blackbox.exe [-wait-for-host MS] -exec \"COMMAND\"\n"
                             "       blackbox.exe -wait-for-host MS";
    showErrorBox(text);
    return 2;
  }
  if (options.hostWaitMs && !waitForRunningHost(*options.hostWaitMs)) {
    std::fprintf(stderr, "No running host was found within %lu ms.\n", *options.hostWaitMs);
    return kExecNoHost;
  }
  if (options.execCommand)
    return runExec(*options.execCommand);
  if (options.hostWaitMs)
    return 0;  // asked only whether a host runs
  return runHost(instance, options);
}
