#include "platform.h"

#include <shellapi.h>

Platform realPlatform() {
  Platform p;
  p.getLocalTime = GetLocalTime;
  p.setTimer = SetTimer;
  p.killTimer = KillTimer;
  p.exitWindowsEx = ExitWindowsEx;
  p.openProcessToken = OpenProcessToken;
  p.lookupPrivilegeValue = LookupPrivilegeValueA;
  p.adjustTokenPrivileges = AdjustTokenPrivileges;
  p.closeHandle = CloseHandle;
  p.setSystemPowerState = SetSystemPowerState;
  p.shellExecute = ShellExecuteA;
  p.messageBox = MessageBoxA;
  p.getOpenFileName = GetOpenFileNameA;
  return p;
}

Platform& platform() {
  static Platform current = realPlatform();
  return current;
}
