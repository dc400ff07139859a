#include "guard/entry_guard.h"

#include <cstdio>
#include <exception>

#include "module_state.h"
#include "ui/window_class.h"

namespace {

void nothingToRecord() {}
void nothingToKeep() noexcept {}

struct Guard {
  StepJournal journal{nothingToRecord, nothingToKeep, nothingToKeep};
  // The plug-in's error box is open.
  bool errorBoxOpen = false;
};
ModuleState<Guard> guard;

// The plug-in's error box, one at a time: the box's own message loop runs
// other steps, and a fault that repeats there must not pile up boxes.
void reportFailure(const char* action, const char* reason) noexcept {
  if (guard->errorBoxOpen)
    return;
  // A fixed buffer: the failure may be that memory ran out.
  char text[512];
  std::snprintf(text, sizeof text, "Tickwarden could not %s: %s", action, reason);
  guard->errorBoxOpen = true;
  try {
    showErrorBox(text);
  } catch (...) {
    // Nothing more can be told.
  }
  guard->errorBoxOpen = false;
}

}  // namespace

void setStepJournal(const StepJournal& replacement) {
  guard->journal = replacement;
}

bool runGuardedBody(const GuardedStep& step, GuardedBody body, void* context) noexcept {
  const StepJournal& journal = guard->journal;
  bool begun = false;
  try {
    journal.begin();
    begun = true;
    body(context);
    journal.succeeded();
    return true;
  } catch (const std::exception& failure) {
    // Put back first: the box's message loop lets other steps see the state.
    if (begun)
      journal.failed();
    reportFailure(step.action, failure.what());
  } catch (...) {
    if (begun)
      journal.failed();
    reportFailure(step.action, "an unknown error");
  }
  return false;
}

LRESULT guardWindowMessage(const GuardedStep& step, WNDPROC body, HWND window, UINT message,
                           WPARAM wParam, LPARAM lParam) noexcept {
  LRESULT result = 0;
  if (runGuarded(step, [&] { result = body(window, message, wParam, lParam); }))
    return result;
  return resultAfterFailure(window, message, wParam, lParam);
}

LRESULT resultAfterFailure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  switch (message) {
    case WM_CREATE:
      return -1;
    case WM_PAINT:
      ValidateRect(window, nullptr);
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
      return DefWindowProcA(window, message, wParam, lParam);
    default:
      return 0;
  }
}
