// The popup window that shows a popup task's message.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "handles.h"
#include "model/popup_lines.h"

// The window, its controls, its cached picture and what it shows; changed
// only here.
struct PopupWindowState {
  HWND window = nullptr;
  HWND messageEdit = nullptr;
  HWND okButton = nullptr;
  // "Snooze N min", only while the snooze setting is 1 to 1440.
  HWND snoozeButton = nullptr;
  BitmapHandle image;
  // What the message box shows, line by line, with what a snooze reminds of.
  std::vector<PopupLine> lines;
};

const PopupWindowState& popupWindowState();

// What a click on Snooze does; start-up installs it.
void setSnoozeHandler(void (*snooze)());

// Made hidden, with the buttons that the snooze setting asks for.
bool createPopupWindow();
void destroyPopupWindow();
// Shows the text in place of what the window showed; a snooze reminds of it.
void showPopupMessage(const char* text);
// Shows the lines, one per line of the message box, in place of what the
// window showed.
void showPopupLines(const std::vector<PopupLine>& lines);
bool popupShown();
// What a snooze of the message shown last reminds of.
std::string popupReminder();
void hidePopupWindow();
// Moves the window to its stored place (brought onto a monitor), without
// changing its z-order, and hides it; lays out its buttons for the snooze
// setting that configure read: OK alone as always, or OK and "Snooze N min".
void placePopupWindow();
// Drops the cached image and hands the message box the current plug-in font.
void refreshPopupWindow();
