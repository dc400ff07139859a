// The popup window that shows a popup task's message.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "handles.h"
#include "model/popup_lines.h"

// The window, its controls, its cached picture and what it shows: made with
// the window and kept on it, changed only here.
struct PopupWindowState {
  HWND window = nullptr;
  HWND messageEdit = nullptr;
  HWND okButton = nullptr;
  // "Snooze N min" while the snooze setting is 1 to 1440, "Snooze..." while
  // snooze choices are set; else none.
  HWND snoozeButton = nullptr;
  BitmapHandle image;
  // What the message box shows, line by line, with what a snooze reminds of;
  // empty once the window was dismissed.
  std::vector<PopupLine> lines;
  // How many times a text was shown or added below.
  unsigned long additions = 0;
  // While the window hands a wheel turn on to the message box, which hands
  // back what it does not take.
  bool handingOnWheel = false;
};

// The state on the window; without a window, an empty one.
const PopupWindowState& popupWindowState();

// What a click on Snooze does; start-up installs it.
void setSnoozeHandler(void (*snooze)());

// Made hidden, with the buttons that the snooze setting asks for.
bool createPopupWindow();
void destroyPopupWindow();
// Shows the text as a line of the message box, due at the given minute; a
// snooze reminds of it. While the window is visible, nobody has answered what
// it shows, so the line goes below those shown; otherwise it replaces what the
// window showed before.
void showPopupMessage(const char* text, const CivilMinute& due);
// The same, due at the current minute.
void showPopupMessage(const char* text);
// Shows the lines, one per line of the message box, in the same way: below
// those shown while the window is visible, else in their place. A text that
// needs more lines than the message box shows gets a vertical scroll bar,
// and the mouse wheel over the window scrolls it; one that fits shows as
// always, without one. The lines that the window then holds are stored in the
// unread file at once; OK and a snooze empty it.
void showPopupLines(const std::vector<PopupLine>& lines);
// At start-up: shows the lines that the unread file holds, if any.
void showUnreadPopupLines();
bool popupShown();
// How many times a text was shown or added below since the window was made.
unsigned long popupAdditions();
// What a snooze of the lines shown reminds of.
std::string popupReminder();
// Opens a menu of the captions below the Snooze button and returns the index
// of the one picked; -1 when the menu was closed without a pick (Escape, a
// click elsewhere) or there is no Snooze button.
int choosePopupMenuItem(const std::vector<std::string>& captions);
// Hides the window and forgets its lines, also in the unread file, as OK does.
void hidePopupWindow();
// Puts a visible window in front of every other window without activating
// it: the window that has the keyboard keeps it.
void bringPopupToFront();
// Moves the window to its stored place (brought onto a monitor), without
// changing its z-order or whether it is visible; lays out its buttons for the
// snooze settings that configure read: OK alone as always, OK and
// "Snooze N min", or with snooze choices OK and "Snooze...".
void placePopupWindow();
// Drops the cached image and hands the message box the current plug-in font;
// a shown text then gets or loses its scroll bar as it needs.
void refreshPopupWindow();
