// What a built menu holds, as plain records: the menus keep them, the number
// chooser reads an item's range from one, and tests read them back.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

enum class MenuEntryKind {
  Item,        // MakeMenuItem: broadcasts its command unchanged
  NumberItem,  // MakeMenuItemInt: broadcasts "command N" with N in [minimum, maximum]
  Submenu,     // MakeSubmenu: opens the child menu
  Separator,   // MakeMenuNOP with a null title
  Inactive,    // MakeMenuNOP with a title: greyed text that cannot be chosen
};

struct MenuRecord;

struct MenuEntryRecord {
  MenuEntryKind kind = MenuEntryKind::Item;
  std::string title;    // as given; empty for a separator
  std::string command;  // items and number items only
  bool checked = false;
  int value = 0;  // number items: the value given, also when outside the range
  int minimum = 0;
  int maximum = 0;
  std::shared_ptr<const MenuRecord> submenu;  // submenu entries only
  UINT itemId = 0;  // the popup menu's item identifier, set once the menu is shown
};

struct MenuRecord {
  std::string title;
  std::string id;
  bool popup = false;
  std::vector<MenuEntryRecord> entries;
  HMENU handle = nullptr;  // the popup menu while shown; destroyed after
};
