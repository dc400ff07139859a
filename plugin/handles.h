// Move-only owners of GDI, USER and file handles: each handle has exactly one
// owner, and replacing or destroying the owner releases the old handle.
#pragma once

#include <windows.h>

#include <utility>

template <typename Handle, BOOL(WINAPI* Release)(Handle)>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~UniqueHandle() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  // Takes ownership of the new handle and releases the old one.
  void reset(Handle handle = nullptr) {
    Handle old = std::exchange(handle_, handle);
    if (old)
      Release(old);
  }
  Handle release() { return std::exchange(handle_, nullptr); }

 private:
  Handle handle_ = nullptr;
};

template <typename GdiHandle>
inline BOOL WINAPI deleteTypedGdiObject(GdiHandle object) {
  return DeleteObject(object);
}

using FontHandle = UniqueHandle<HFONT, deleteTypedGdiObject<HFONT>>;
using BrushHandle = UniqueHandle<HBRUSH, deleteTypedGdiObject<HBRUSH>>;
using BitmapHandle = UniqueHandle<HBITMAP, deleteTypedGdiObject<HBITMAP>>;
using IconHandle = UniqueHandle<HICON, DestroyIcon>;

// A file that is closed with its owner; ownedFile takes CreateFile's answer,
// whose INVALID_HANDLE_VALUE becomes an empty owner.
using FileHandle = UniqueHandle<HANDLE, CloseHandle>;
inline FileHandle ownedFile(HANDLE file) {
  return FileHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

// A memory device context that is deleted with its owner.
using MemoryDcHandle = UniqueHandle<HDC, DeleteDC>;

// Selects an object into a device context for one scope and puts the
// previous object back when the scope ends.
class ScopedSelect {
 public:
  ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;
  ~ScopedSelect() { SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// BeginPaint for one scope; EndPaint runs however the scope is left, so a
// paint that fails still releases the window's paint context.
class ScopedPaint {
 public:
  explicit ScopedPaint(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
  ScopedPaint(const ScopedPaint&) = delete;
  ScopedPaint& operator=(const ScopedPaint&) = delete;
  ~ScopedPaint() { EndPaint(window_, &paint_); }

  HDC dc() const { return dc_; }
  const RECT& area() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_ = nullptr;
};
