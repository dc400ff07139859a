// Real pixels of real windows, for tests that check what was drawn.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, row 0 at the top

  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // The pixel as a COLORREF (0x00BBGGRR), to compare with style colours.
  COLORREF colorAt(int x, int y) const;
  bool contains(COLORREF color) const;
  int count(COLORREF color) const;
  // Pixels of the colour inside a rectangle of the image.
  int countIn(const RECT& area, COLORREF color) const;
};

// What a drawing routine paints into a fresh 32-bit bitmap of the given size;
// an empty image, without a call of the routine, when no such bitmap can be made.
Image paintedImage(int width, int height, const std::function<void(HDC)>& paint);

// The Windows name (through drive Z:) of a Unix path such as BUILD_DIR.
std::string windowsPath(const std::string& unixPath);

// The client area of a window as it is on screen now (read from its DC, so
// it works also when the window is covered).
Image captureClient(HWND window);
// A rectangle of the screen, clamped to the screen.
Image captureScreen(const RECT& rect);
// The same once its pixels have settled: two captures in a row alike, for
// windows that another thread is still painting. After two seconds without
// that, the last capture.
Image captureSettledScreen(const RECT& rect);

// Folder for test artifacts (screenshots): BUILD_DIR/artifacts.
std::string artifactDirectory();
// Saves the image as a 24-bit BMP in the artifact folder (the test script
// adds a PNG of each for people). Returns the BMP's Windows path.
std::string saveArtifact(const Image& image, const std::string& name);

// Runs the thread's message loop until the condition holds or the time is up.
template <typename Condition>
bool pumpUntil(Condition condition, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > timeoutMs)
      return false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(5);
  }
  return true;
}
// Dispatches the messages that are waiting now (paints included).
void pumpMessages();
