/*
 * Shows error text in a modal box, or passes it to a replacement handler held in one
 * function-local static, which starts empty and so selects the box.
 */
#include "app/error_box.h"

#include <windows.h>

#include <utility>

#include "host_api.h"

namespace {

ErrorBoxHandler& installedHandler() {
  static ErrorBoxHandler replacement;
  return replacement;
}

}  // namespace

void showErrorBox(const std::string& text) {
  if (installedHandler())
    installedHandler()(text);
  else
    MessageBoxA(GetBBWnd(), text.c_str(), "Error", MB_OK | MB_ICONERROR | MB_TOPMOST);
}

void setErrorBoxHandler(ErrorBoxHandler handler) {
  installedHandler() = std::move(handler);
}
