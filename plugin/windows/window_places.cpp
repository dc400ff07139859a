#include "windows/window_places.h"

#include "storage/settings.h"

POINT taskWindowPlace() {
  const Settings& settings = currentSettings();
  return POINT{settings.taskWindowX, settings.taskWindowY};
}

void noteTaskWindowMoved(int x, int y) {
  Settings& settings = currentSettings();
  settings.taskWindowX = x;
  settings.taskWindowY = y;
}

POINT popupWindowPlace() {
  const Settings& settings = currentSettings();
  return POINT{settings.popupWindowX, settings.popupWindowY};
}

void notePopupWindowMoved(int x, int y) {
  Settings& settings = currentSettings();
  settings.popupWindowX = x;
  settings.popupWindowY = y;
}
