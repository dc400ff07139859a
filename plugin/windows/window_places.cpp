#include "windows/window_places.h"

#include "module_state.h"
#include "storage/settings.h"

namespace {

// The list window's place and size. The task definition and popup windows
// read and write their corners in Settings, so theirs are handed there and
// taken from there.
ModuleState<WindowPlaces> stored;

}  // namespace

WindowPlaces windowPlaces() {
  WindowPlaces places = *stored;
  const POINT task = taskWindowPlace();
  const POINT popup = popupWindowPlace();
  places.taskWindowX = task.x;
  places.taskWindowY = task.y;
  places.popupWindowX = popup.x;
  places.popupWindowY = popup.y;
  return places;
}

void setWindowPlaces(const WindowPlaces& places) {
  *stored = places;
  noteTaskWindowMoved(places.taskWindowX, places.taskWindowY);
  notePopupWindowMoved(places.popupWindowX, places.popupWindowY);
}

POINT listWindowPlace() {
  return POINT{stored->listX, stored->listY};
}

SIZE listWindowSize() {
  return SIZE{stored->listWidth, stored->listHeight};
}

void noteListWindowMoved(int x, int y) {
  stored->listX = x;
  stored->listY = y;
}

void noteListWindowSized(int width, int height) {
  stored->listWidth = width;
  stored->listHeight = height;
}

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
