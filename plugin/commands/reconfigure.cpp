/*
 * Reads the settings and brings what depends on them up to date; reconfigure runs the installed
 * hook before that, configure alone does not. readSettings must come first, because the snooze
 * check and the drawing resources use currentSettings().
 */
#include "commands/reconfigure.h"

#include <utility>

#include "book/task_book.h"
#include "commands/popup_snooze.h"
#include "module_state.h"
#include "storage/popup_sound.h"
#include "storage/settings.h"
#include "ui/drawing_resources.h"
#include "windows/window_placement.h"
#include "windows/window_places.h"

namespace {

void nothingToEnd() {}

struct ReconfigureHook {
  // Starts as a function that does nothing, so reconfigure calls it unchecked; null must not be
  // installed.
  void (*beforeReconfigure)() = nothingToEnd;
};
ModuleState<ReconfigureHook> reconfigureHook;

}  // namespace

void setReconfigureHook(void (*beforeReconfigure)()) {
  reconfigureHook->beforeReconfigure = beforeReconfigure;
}

void configure() {
  PlacesAndIcons read = readSettings();
  setWindowPlaces(read.places);
  findPopupSound();
  reportUnreadableSnoozeChoices();
  taskBook().load();
  makeDrawingResources(currentSettings(), std::move(read.typeIcons));
}

void reconfigure(HWND listWindow) {
  reconfigureHook->beforeReconfigure();
  configure();
  applyPlacement(listWindow);
}
