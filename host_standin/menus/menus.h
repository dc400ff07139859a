// The host's menus: what MakeNamedMenu, MakeMenuItem, MakeMenuItemInt,
// MakeSubmenu, MakeMenuNOP and ShowMenu build, as plain records that tests can
// read, and the few calls that showing a menu makes, as a replaceable seam.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "menus/menu_records.h"

struct Menu;

// The tree of the last menu given to ShowMenu, copied before it was shown:
// readable while it is open and after it is released, until the next
// ShowMenu replaces it. Null before the first ShowMenu.
const MenuRecord* lastShownMenu();
// The tree of a menu that has been built and not yet released; nothing for
// a released or unknown menu.
std::optional<MenuRecord> recordOfMenu(const Menu* menu);
// Menus built and not yet released (ShowMenu releases the tree it shows).
size_t liveMenuCount();

// The entry with this title in the record, or null.
const MenuEntryRecord* findMenuEntry(const MenuRecord& menu, const std::string& title);
// The text that a popup menu shows for the entry ("hour: 9" for a number item).
std::string menuEntryText(const MenuEntryRecord& entry);

// What showing a menu does beyond building it. Tests replace entries and
// restore them with `menuHost() = realMenuHost();`.
struct MenuHost {
  // Shows the popup menu at the point, modally; the chosen item identifier,
  // or 0 when the menu was cancelled.
  UINT (*trackPopup)(HMENU menu, POINT at, HWND owner);
  // Asks for a number for the number item; true and the number when one in
  // the item's range was chosen, false when cancelled.
  bool (*chooseNumber)(const MenuEntryRecord& item, POINT at, HWND owner, int* chosen);
  // Delivers a chosen command to the registered windows.
  void (*broadcast)(const char* command);
};

MenuHost& menuHost();
MenuHost realMenuHost();
