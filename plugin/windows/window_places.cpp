/*
 * Keeps a single WindowPlaces record in module state and hands it out whole, or as one window's
 * corner or size. Getters return copies, so changes go through setWindowPlaces or the note
 * functions, which store numbers as given, without range checks.
 */
#include "windows/window_places.h"

#include "module_state.h"

namespace {

ModuleState<WindowPlaces> stored;

}  // namespace

WindowPlaces windowPlaces() {
  return *stored;
}

// Overwrites the whole record, so positions and sizes noted earlier are lost.
void setWindowPlaces(const WindowPlaces& places) {
  *stored = places;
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
  return POINT{stored->taskWindowX, stored->taskWindowY};
}

void noteTaskWindowMoved(int x, int y) {
  stored->taskWindowX = x;
  stored->taskWindowY = y;
}

POINT popupWindowPlace() {
  return POINT{stored->popupWindowX, stored->popupWindowY};
}

void notePopupWindowMoved(int x, int y) {
  stored->popupWindowX = x;
  stored->popupWindowY = y;
}
