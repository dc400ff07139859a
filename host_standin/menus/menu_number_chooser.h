// The small host window that a number item opens: an edit field with the
// value, "-" and "+" buttons, OK and Cancel. Arrow keys and the mouse wheel
// step the value within the range; Enter or OK chooses, Escape cancels.
#pragma once

#include <windows.h>

#include "menus/menu_records.h"

// Runs the window modally near the point. True and the number when a number
// within the item's range was chosen; false when cancelled.
bool chooseNumberInWindow(const MenuEntryRecord& item, POINT at, HWND owner, int* chosen);

// The class of the window.
constexpr const char* kNumberChooserClass = "TickwardenHostNumberChooser";
// Control identifiers inside the window, for keyboard and test access.
constexpr int kNumberChooserEditId = 100;
constexpr int kNumberChooserDownId = 101;
constexpr int kNumberChooserUpId = 102;
