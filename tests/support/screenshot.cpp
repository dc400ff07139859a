/*
 * Turns what GDI draws into plain pixel arrays that tests can count, compare and save. The
 * captures go through readPixels, which passes a BitBlt to paintedImage as its paint routine, so
 * one function owns the bitmap and its cleanup. The resulting Image holds its own copy of the
 * pixels and needs no GDI handle afterwards. saveArtifact writes such an image to disk, and
 * pumpMessages lets waiting paints happen before a capture.
 */
#include "support/screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

COLORREF Image::colorAt(int x, int y) const {
  const uint32_t p = at(x, y);
  // Red and blue swap places: pixel 0x00FF8000 becomes COLORREF 0x000080FF.
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool Image::contains(COLORREF color) const {
  return count(color) > 0;
}

int Image::countIn(const RECT& area, COLORREF color) const {
  int n = 0;
  // The right and bottom edges are excluded, as usual for a RECT; the area must lie within the
  // image, because at() checks no bounds.
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      n += colorAt(x, y) == color;
  return n;
}

int Image::count(COLORREF color) const {
  // Converting the colour once to pixel order spares a conversion per pixel.
  const uint32_t wanted = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
  int n = 0;
  for (uint32_t p : pixels)
    n += (p & 0xFFFFFF) == wanted;
  return n;
}

Image paintedImage(int width, int height, const std::function<void(HDC)>& paint) {
  Image image;
  if (width <= 0 || height <= 0)
    return image;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) {
    if (bitmap)
      DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
  }
  HGDIOBJ previous = SelectObject(memory, bitmap);
  paint(memory);
  // GDI may batch drawing calls, so they must be flushed before the bits are read directly.
  GdiFlush();
  image.width = width;
  image.height = height;
  const uint32_t* p = static_cast<const uint32_t*>(bits);
  // Rows of 32-bit pixels need no padding, so one block copy takes them all; it must come before
  // DeleteObject, which frees the bits.
  image.pixels.assign(p, p + static_cast<size_t>(width) * height);
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return image;
}

std::string windowsPath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  for (char& c : path)
    if (c == '/')
      c = '\\';
  return path;
}

namespace {

Image readPixels(HDC source, int left, int top, int width, int height) {
  return paintedImage(width, height, [&](HDC memory) {
    BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
  });
}

}  // namespace

Image captureClient(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  Image image = readPixels(dc, 0, 0, client.right, client.bottom);
  ReleaseDC(window, dc);
  return image;
}

Image captureScreen(const RECT& rect) {
  RECT clamped = rect;
  clamped.left = clamped.left < 0 ? 0 : clamped.left;
  clamped.top = clamped.top < 0 ? 0 : clamped.top;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  if (clamped.right > screenWidth)
    clamped.right = screenWidth;
  if (clamped.bottom > screenHeight)
    clamped.bottom = screenHeight;
  HDC dc = GetDC(nullptr);
  // A rectangle wholly off the screen leaves a width or height of zero or less, for which
  // paintedImage returns an empty image.
  Image image = readPixels(dc, clamped.left, clamped.top, clamped.right - clamped.left,
                           clamped.bottom - clamped.top);
  ReleaseDC(nullptr, dc);
  return image;
}

Image captureSettledScreen(const RECT& rect) {
  Image last = captureScreen(rect);
  const DWORD start = GetTickCount();
  // Unsigned subtraction keeps the elapsed time right even when the tick count wraps to 0.
  while (GetTickCount() - start < 2000) {
    Sleep(10);
    Image next = captureScreen(rect);
    if (next.pixels == last.pixels)
      return next;
    last = std::move(next);
  }
  return last;
}

std::string artifactDirectory() {
  const std::string windowsDir = windowsPath(std::string(BUILD_DIR) + "/artifacts");
  // Failure because the folder already exists is harmless, so the result is ignored.
  CreateDirectoryA(windowsDir.c_str(), nullptr);
  return windowsDir;
}

std::string saveArtifact(const Image& image, const std::string& name) {
  const std::string path = artifactDirectory() + "\\" + name + ".bmp";
  // BMP rows are padded to a multiple of 4 bytes: width 5 gives 15 + 3 = 18, masked to 16.
  const int rowBytes = (image.width * 3 + 3) & ~3;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = image.width;
  // A negative height marks the rows as top-down, matching the order of the loop below.
  info.biHeight = -image.height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  info.biSizeImage = static_cast<DWORD>(rowBytes * image.height);
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + info.biSizeImage;
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out)
    return path;
  std::fwrite(&file, sizeof file, 1, out);
  std::fwrite(&info, sizeof info, 1, out);
  // Padding bytes stay zero, since the loop overwrites only the pixel bytes.
  std::vector<unsigned char> row(static_cast<size_t>(rowBytes), 0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint32_t p = image.at(x, y);
      // BMP stores blue first.
      row[x * 3 + 0] = p & 0xFF;
      row[x * 3 + 1] = (p >> 8) & 0xFF;
      row[x * 3 + 2] = (p >> 16) & 0xFF;
    }
    std::fwrite(row.data(), 1, row.size(), out);
  }
  std::fclose(out);
  return path;
}

void pumpMessages() {
  MSG msg;
  // Also takes messages posted by the handlers while it runs, and returns once the queue is empty.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}
