// The barrier at every place where the host or the platform calls into the
// plug-in: the exports, the three window procedures and the two timer
// callbacks. An exception must never unwind into their frames (the host's
// code is not built for it, and the shell would die with the plug-in), so
// each entry runs its body through runGuarded.
//
// A failure shows one error box naming the step and the exception, and the
// plug-in goes on. What a failed step must put back is the business of the
// step journal that start-up installs: it hears of every step's start and
// end, the steps that a modal loop runs inside another step included.
#pragma once

#include <windows.h>

// What the error box says could not be done ("finish a command").
struct GuardedStep {
  const char* action;
};

// Told of each step. `begin` may throw (the step then does not run and is
// reported); `succeeded` and `failed` are called only after `begin` returned.
struct StepJournal {
  void (*begin)();
  void (*succeeded)() noexcept;
  void (*failed)() noexcept;
};
// Replaces the journal; without one, a failed step puts nothing back.
void setStepJournal(const StepJournal& journal);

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
