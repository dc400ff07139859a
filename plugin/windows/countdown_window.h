// The window of the countdown before a logoff, restart, shutdown or suspend:
// always on top, shown without taking the keyboard, in the plug-in's style;
// it names the action with the seconds left and the tasks' texts, and has
// the buttons "Cancel" and "Now". What is counted, and what the buttons do,
// the caller decides.
#pragma once

#include <windows.h>

#include <string>

#include "handles.h"

// What a click on each button does.
struct CountdownButtons {
  void (*cancel)() = nullptr;
  void (*now)() = nullptr;
};

// What the window shows: "Shutdown in 58 s" and the tasks' texts.
struct CountdownView {
  std::string headline;
  std::string texts;
};

// The window, its buttons, its cached picture and what it shows: made with
// the window and kept on it.
struct CountdownWindowState {
  HWND window = nullptr;
  HWND cancelButton = nullptr;
  HWND nowButton = nullptr;
  BitmapHandle image;
  CountdownView view;
  CountdownButtons buttons;
};

// Shows the view: makes the window at the centre of the work area of the
// popup window's monitor (moved just above or below the popup window where
// that would cover part of it) when there is none, registering its class;
// else draws the view anew. False, after an error box, when the window cannot be
// made.
bool showCountdownWindow(const CountdownView& view, const CountdownButtons& buttons);
// Destroys the window and unregisters its class; nothing when there is none.
void destroyCountdownWindow();
// The window, null when there is none.
HWND countdownWindow();
// The state on the window; null when there is none.
const CountdownWindowState* countdownWindowState();
