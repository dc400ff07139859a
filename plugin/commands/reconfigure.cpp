#include "commands/reconfigure.h"

#include "book/task_book.h"
#include "storage/popup_sound.h"
#include "storage/settings.h"
#include "ui/drawing_resources.h"
#include "windows/list_placement.h"

void configure() {
  readSettings();
  findPopupSound();
  taskBook().load();
  makeDrawingResources(currentSettings());
}

void reconfigure(HWND listWindow) {
  configure();
  applyPlacement(listWindow);
}
