// What the minute-check benchmarks share: the minute they check and the
// plug-in's modules as the running plug-in has them, without a task file.
#pragma once

#include <windows.h>

#include "host/wiring.h"
#include "plugin_environment.h"

// Sunday 2031-07-20 11:22.
inline SYSTEMTIME checkedMinute() {
  SYSTEMTIME now{};
  now.wYear = 2031;
  now.wMonth = 7;
  now.wDay = 20;
  now.wHour = 11;
  now.wMinute = 22;
  return now;
}

inline void connectWithoutTaskFile() {
  // The book records every step, as in the running plug-in.
  connectModules();
  // No task file: a check that moves tasks saves nothing to disk here.
  environment().taskFilePath.clear();
}
