// The barrier at every place where the host or the platform calls into the
// plug-in: the exports, the three window procedures and the two timer
// callbacks. An exception must never unwind into their frames (the host's
// code is not built for it, and the shell would die with the plug-in), so
// each entry runs its body through runGuarded.
//
// A failure shows one error box naming the step and the exception, and the
// plug-in goes on. A step that can change the task list first takes a copy of
// the list, the selected index and the scroll offset; a failure puts them
// back, and saves the list again when the step had already saved, so that
// the task file holds the list as it was before the step. Putting a step back
// also hides the task definition window, when the selection moved, and
// redraws the list: that is why the guard lives with the windows.
#pragma once

#include <windows.h>

// One guarded step: what the error box says could not be done ("finish a
// command"), and whether the step can change the task list. Steps that cannot
// (paints, mouse moves, timer ticks that find nothing due) take no copy.
struct GuardedStep {
  const char* action;
  bool changesTasks;
};

using GuardedBody = void (*)(void* context);
// Runs body(context) as the step; false when it threw.
bool runGuardedBody(const GuardedStep& step, GuardedBody body, void* context) noexcept;

// Runs body() as the step; false when it threw.
template <typename Body>
bool runGuarded(const GuardedStep& step, Body&& body) noexcept {
  auto call = [&body] { body(); };
  using Call = decltype(call);
  return runGuardedBody(
      step, [](void* context) { (*static_cast<Call*>(context))(); }, &call);
}

// A window procedure's body run as the step. After a failure the message
// gets the result of resultAfterFailure.
LRESULT guardWindowMessage(const GuardedStep& step, WNDPROC body, HWND window, UINT message,
                           WPARAM wParam, LPARAM lParam) noexcept;

// What a window procedure answers for a message whose handling threw: -1 for
// WM_CREATE (the window is not made, and its creator reports that), the
// default procedure's answer for the colour messages, and 0 for the rest, so
// that no default action (such as closing) runs after a half-handled message.
// A failed paint validates the window, or the platform would ask again at once.
LRESULT resultAfterFailure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
