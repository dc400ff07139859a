// The functions that the shell host blackbox.exe exports to its plug-ins.
// C linkage and the default calling convention, so that the names and the
// stack layout match what the host module exports.
#pragma once

#include <windows.h>

struct Menu;
struct MenuItem;

// Offsets into a style item that plug-ins may read: 32-bit 0x00BBGGRR colours.
constexpr size_t kStyleItemSize = 300;
constexpr size_t kStyleFillColorOffset = 16;
constexpr size_t kStyleTextColorOffset = 24;

// The style items that plug-ins take with GetSettingPtr.
constexpr int kStyleItemNormal = 1;
constexpr int kStyleItemSelected = 5;

extern "C" {

HWND GetBBWnd();

int ReadInt(const char* file, const char* key, int defaultValue);
bool ReadBool(const char* file, const char* key, bool defaultValue);
COLORREF ReadColor(const char* file, const char* key, const char* defaultColor);
// The result stays valid and unchanged while at least sixteen more reads run;
// a null default comes back as null when the key is missing.
const char* ReadString(const char* file, const char* key, const char* defaultString);

void WriteInt(const char* file, const char* key, int value);
void WriteBool(const char* file, const char* key, bool value);
void WriteString(const char* file, const char* key, const char* value);
// Only "*" is used: it removes every key of the file.
bool DeleteSetting(const char* file, const char* key);

// A style item by index: kStyleItemNormal or kStyleItemSelected.
void* GetSettingPtr(int index);
HFONT CreateStyleFont(void* styleItem);
void MakeStyleGradient(HDC dc, RECT* rect, void* styleItem, bool withBorder);
void MakeSticky(HWND window);

Menu* MakeNamedMenu(const char* title, const char* id, bool popup);
MenuItem* MakeMenuItem(Menu* menu, const char* title, const char* command, bool checked);
MenuItem* MakeMenuItemInt(Menu* menu, const char* title, const char* command, int value,
                          int minimum, int maximum);
MenuItem* MakeSubmenu(Menu* parent, Menu* child, const char* title);
MenuItem* MakeMenuNOP(Menu* menu, const char* title);
void ShowMenu(Menu* menu);
}

// Messages between the host and plug-in windows.
constexpr UINT kHostMsgRegisterMessages = 10001;
constexpr UINT kHostMsgReconfigure = 10103;
constexpr UINT kHostMsgBroadcast = 10901;
constexpr UINT kSlitMsgAdd = 11001;
constexpr UINT kSlitMsgRemove = 11002;
constexpr UINT kSlitMsgUpdate = 11003;
