#include "support/gdi_count.h"

#include <windows.h>
#include <winternl.h>

namespace {

bool runningUnderWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

}  // namespace

int liveGdiObjects() {
  if (!runningUnderWine())
    return static_cast<int>(GetGuiResources(GetCurrentProcess(), 0));
    // Wine keeps the table's address in the PEB (GdiSharedHandleTable, offset
    // 0x94 on 32-bit); each 24-byte entry has its type byte at offset 14.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"  // the fs: read of NtCurrentTeb
  const BYTE* peb = reinterpret_cast<const BYTE*>(NtCurrentTeb()->ProcessEnvironmentBlock);
#pragma GCC diagnostic pop
  const BYTE* table = *reinterpret_cast<const BYTE* const*>(peb + 0x94);
  if (!table)
    return -1;
  constexpr int kEntrySize = 24;
  constexpr int kMaxEntries = 0x10000 - 16;  // 16-bit handle index space
  int live = 0;
  for (int i = 0; i < kMaxEntries; ++i)
    live += table[i * kEntrySize + 14] != 0;
  return live;
}
