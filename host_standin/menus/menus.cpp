// The host's menus. Building a menu only collects its entries; ShowMenu turns
// the tree into popup menus, releases the host's own structures, tracks the
// popup at the pointer and broadcasts what was chosen once the popup is gone.
#include "menus/menus.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/host_window.h"
#include "host_api.h"
#include "menus/menu_number_chooser.h"

struct MenuItem {
  MenuEntryRecord entry;  // everything but the submenu record and the item id
  // Not owned: the child belongs to liveMenus, so destroying the parent leaves it alone.
  Menu* submenu = nullptr;
};

struct Menu {
  std::string title;
  std::string id;
  bool popup = false;
  // Held by pointer so that the MenuItem* handed out by appendEntry keeps its address while the
  // vector grows.
  std::vector<std::unique_ptr<MenuItem>> items;
};

namespace {

// Owns the menus from MakeNamedMenu until releaseTree. A Menu* held by a caller is a bare address,
// which isLive looks up here before the functions below use it.
std::vector<std::unique_ptr<Menu>>& liveMenus() {
  static std::vector<std::unique_ptr<Menu>> menus;
  return menus;
}

std::shared_ptr<const MenuRecord>& lastShown() {
  static std::shared_ptr<const MenuRecord> record;
  return record;
}

bool isLive(const Menu* menu) {
  const auto& menus = liveMenus();
  return menu && std::any_of(menus.begin(), menus.end(), [menu](const std::unique_ptr<Menu>& live) {
           return live.get() == menu;
         });
}

std::string textOf(const char* text) {
  return text ? text : "";
}

// The shared last step of the functions that add entries. The menu takes ownership, and the
// returned pointer lasts until that menu is released. When the menu is not live the entry is
// dropped and the result is null.
MenuItem* appendEntry(Menu* menu, MenuEntryRecord entry, Menu* submenu = nullptr) {
  if (!isLive(menu))
    return nullptr;
  auto item = std::make_unique<MenuItem>();
  item->entry = std::move(entry);
  item->submenu = submenu;
  menu->items.push_back(std::move(item));
  return menu->items.back().get();
}

// Every menu reachable from the root, the root included.
void collectTree(Menu* root, std::set<Menu*>& tree) {
  // A menu seen before ends the branch, so a child reached by two paths is taken once.
  if (!tree.insert(root).second)
    return;
  for (const auto& item : root->items)
    if (item->submenu)
      collectTree(item->submenu, tree);
}

bool reaches(Menu* from, Menu* target) {
  std::set<Menu*> tree;
  collectTree(from, tree);
  return tree.count(target) != 0;
}

// Destroys the root and its submenus at every depth. The set must be complete before the erase,
// because collectTree follows pointers held by the menus being destroyed; after that only
// addresses are compared.
void releaseTree(Menu* root) {
  std::set<Menu*> tree;
  collectTree(root, tree);
  auto& menus = liveMenus();
  menus.erase(std::remove_if(menus.begin(), menus.end(),
                             [&tree](const std::unique_ptr<Menu>& live) {
                               return tree.count(live.get()) != 0;
                             }),
              menus.end());
}

MenuRecord plainRecord(const Menu& menu) {
  MenuRecord record;
  record.title = menu.title;
  record.id = menu.id;
  record.popup = menu.popup;
  return record;
}

// A deep copy that creates no popup, so handles stay null and item identifiers 0. A child under
// two entries is copied for each, and the recursion ends because MakeSubmenu refuses loops.
std::shared_ptr<MenuRecord> recordTree(const Menu& menu) {
  auto record = std::make_shared<MenuRecord>(plainRecord(menu));
  for (const auto& item : menu.items) {
    MenuEntryRecord entry = item->entry;
    if (item->submenu)
      entry.submenu = recordTree(*item->submenu);
    record->entries.push_back(std::move(entry));
  }
  return record;
}

using ChoosableEntries = std::map<UINT, const MenuEntryRecord*>;

// Builds the popup menu tree and its record at once; the record keeps the
// handles and item identifiers, and `choosable` maps identifiers to entries.
std::shared_ptr<MenuRecord> buildPopup(const Menu& menu, UINT& nextId,
                                       ChoosableEntries& choosable) {
  auto record = std::make_shared<MenuRecord>(plainRecord(menu));
  record->handle = CreatePopupMenu();
  for (const auto& item : menu.items) {
    MenuEntryRecord entry = item->entry;
    const std::string text = menuEntryText(entry);
    switch (entry.kind) {
      case MenuEntryKind::Separator:
        AppendMenuA(record->handle, MF_SEPARATOR, 0, nullptr);
        break;
      case MenuEntryKind::Inactive:
        AppendMenuA(record->handle, MF_STRING | MF_GRAYED, 0, text.c_str());
        break;
      case MenuEntryKind::Submenu: {
        // nextId and choosable are shared through the whole tree, so identifiers do not repeat
        // between levels: an item, a submenu with two items and a further item get 1, then 2 and
        // 3, then 4.
        auto child = buildPopup(*item->submenu, nextId, choosable);
        if (!AppendMenuA(record->handle, MF_POPUP | MF_STRING,
                         reinterpret_cast<UINT_PTR>(child->handle), text.c_str())) {
          // Not attached, so the root would not take it along; the record
          // keeps no handle that names a destroyed menu.
          DestroyMenu(child->handle);
          child->handle = nullptr;
        }
        entry.submenu = child;
        break;
      }
      case MenuEntryKind::Item:
      case MenuEntryKind::NumberItem:
        entry.itemId = nextId++;
        AppendMenuA(record->handle, MF_STRING | (entry.checked ? MF_CHECKED : MF_UNCHECKED),
                    entry.itemId, text.c_str());
        break;
    }
    record->entries.push_back(std::move(entry));
  }
  // Addresses are taken only after the last push_back, since a growing vector would move the
  // entries. They hold as long as the record lives.
  for (const MenuEntryRecord& entry : record->entries)
    if (entry.itemId != 0)
      choosable[entry.itemId] = &entry;
  return record;
}

UINT trackPopupAtPoint(HMENU menu, POINT at, HWND owner) {
  if (!owner)
    return 0;
  // The owner must be in the foreground, or a click elsewhere leaves the menu open.
  SetForegroundWindow(owner);
  // TPM_RETURNCMD makes the call return the chosen identifier instead of sending WM_COMMAND to the
  // owner.
  const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x,
                                     at.y, 0, owner, nullptr);
  PostMessageA(owner, WM_NULL, 0, 0);
  return chosen;
}

void carryOut(const MenuEntryRecord& entry, POINT at, HWND owner) {
  if (entry.kind == MenuEntryKind::Item) {
    menuHost().broadcast(entry.command.c_str());
    return;
  }
  int chosen = 0;
  if (!menuHost().chooseNumber(entry, at, owner, &chosen))
    return;
  // The range holds whatever function sits in chooseNumber: with 0 to 23, a 24 sends nothing,
  // while 9 for the command "SetHour" sends "SetHour 9".
  if (chosen < entry.minimum || chosen > entry.maximum)
    return;
  const std::string command = entry.command + " " + std::to_string(chosen);
  menuHost().broadcast(command.c_str());
}

}  // namespace

const MenuRecord* lastShownMenu() {
  return lastShown().get();
}

std::optional<MenuRecord> recordOfMenu(const Menu* menu) {
  if (!isLive(menu))
    return std::nullopt;
  return *recordTree(*menu);
}

size_t liveMenuCount() {
  return liveMenus().size();
}

// Looks at direct entries only, not into submenus, and the first of several equal titles wins. The
// result points into the given record.
const MenuEntryRecord* findMenuEntry(const MenuRecord& menu, const std::string& title) {
  for (const MenuEntryRecord& entry : menu.entries)
    if (entry.title == title)
      return &entry;
  return nullptr;
}

std::string menuEntryText(const MenuEntryRecord& entry) {
  if (entry.kind == MenuEntryKind::NumberItem)
    return entry.title + ": " + std::to_string(entry.value);
  return entry.title;
}

MenuHost realMenuHost() {
  return {trackPopupAtPoint, chooseNumberInWindow, broadcastCommand};
}

MenuHost& menuHost() {
  static MenuHost host = realMenuHost();
  return host;
}

extern "C" {

Menu* MakeNamedMenu(const char* title, const char* id, bool popup) {
  auto menu = std::make_unique<Menu>();
  menu->title = textOf(title);
  menu->id = textOf(id);
  menu->popup = popup;
  liveMenus().push_back(std::move(menu));
  return liveMenus().back().get();
}

MenuItem* MakeMenuItem(Menu* menu, const char* title, const char* command, bool checked) {
  MenuEntryRecord entry;
  entry.kind = MenuEntryKind::Item;
  entry.title = textOf(title);
  entry.command = textOf(command);
  entry.checked = checked;
  return appendEntry(menu, std::move(entry));
}

// Value and range are stored unclamped. carryOut tests the chosen number instead, so a minimum
// above the maximum means that nothing is sent.
MenuItem* MakeMenuItemInt(Menu* menu, const char* title, const char* command, int value,
                          int minimum, int maximum) {
  MenuEntryRecord entry;
  entry.kind = MenuEntryKind::NumberItem;
  entry.title = textOf(title);
  entry.command = textOf(command);
  entry.value = value;
  entry.minimum = minimum;
  entry.maximum = maximum;
  return appendEntry(menu, std::move(entry));
}

MenuItem* MakeSubmenu(Menu* parent, Menu* child, const char* title) {
  // A child that already leads back to the parent would make the tree endless.
  if (!isLive(parent) || !isLive(child) || reaches(child, parent))
    return nullptr;
  MenuEntryRecord entry;
  entry.kind = MenuEntryKind::Submenu;
  entry.title = textOf(title);
  return appendEntry(parent, std::move(entry), child);
}

MenuItem* MakeMenuNOP(Menu* menu, const char* title) {
  MenuEntryRecord entry;
  // Only a null title makes a separator; an empty string gives a greyed entry without text. The
  // raw pointer is tested because textOf turns both into an empty string.
  entry.kind = title ? MenuEntryKind::Inactive : MenuEntryKind::Separator;
  entry.title = textOf(title);
  return appendEntry(menu, std::move(entry));
}

// The caller's Menu* and its submenus are already destroyed when the popup appears; tracking and
// carrying out the choice work on the record alone.
void ShowMenu(Menu* menu) {
  if (!isLive(menu))
    return;
  // Starts at 1 because 0 is what trackPopup returns for a cancelled menu and what entries that
  // cannot be chosen carry.
  UINT nextId = 1;
  ChoosableEntries choosable;
  // The local reference keeps the tree alive should a nested ShowMenu replace it.
  const std::shared_ptr<const MenuRecord> shown = buildPopup(*menu, nextId, choosable);
  lastShown() = shown;
  releaseTree(menu);

  POINT at{};
  GetCursorPos(&at);
  HWND owner = GetBBWnd();
  const UINT chosen = menuHost().trackPopup(shown->handle, at, owner);
  // Destroying the root takes the attached submenus with it. The record must outlive this call,
  // since choosable points into its entries.
  DestroyMenu(shown->handle);

  const auto found = choosable.find(chosen);
  if (found != choosable.end())
    carryOut(*found->second, at, owner);
}
}
