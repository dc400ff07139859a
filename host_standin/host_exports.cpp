// Placeholder definitions until the host's subsystems exist.
#include "host/host_api.h"

extern "C" {
HWND GetBBWnd() { return nullptr; }
// Nothing is looked up; the caller's default comes straight back.
int ReadInt(const char*, const char*, int d) { return d; }
bool ReadBool(const char*, const char*, bool d) { return d; }
// Gives black and ignores the default text, unlike the readers around it.
COLORREF ReadColor(const char*, const char*, const char*) { return 0; }
// Returns the caller's own pointer, so the result lives only as long as that argument and is null
// when it is.
const char* ReadString(const char*, const char*, const char* d) { return d; }
void WriteInt(const char*, const char*, int) {}
void WriteBool(const char*, const char*, bool) {}
void WriteString(const char*, const char*, const char*) {}
bool DeleteSetting(const char*, const char*) { return false; }
void* GetSettingPtr(int) { return nullptr; }
HFONT CreateStyleFont(void*) { return nullptr; }
void MakeStyleGradient(HDC, RECT*, void*, bool) {}
void MakeSticky(HWND) {}
// The five makers from here on return null, so a menu built by chaining them passes null along.
Menu* MakeNamedMenu(const char*, const char*, bool) { return nullptr; }
MenuItem* MakeMenuItem(Menu*, const char*, const char*, bool) { return nullptr; }
MenuItem* MakeMenuItemInt(Menu*, const char*, const char*, int, int, int) { return nullptr; }
MenuItem* MakeSubmenu(Menu*, Menu*, const char*) { return nullptr; }
MenuItem* MakeMenuNOP(Menu*, const char*) { return nullptr; }
void ShowMenu(Menu*) {}
}
