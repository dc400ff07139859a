#include "commands/reconfigure.h"

#include "book/task_book.h"
#include "storage/settings.h"
#include "ui/drawing_resources.h"
#include "windows/list_placement.h"

void configure() {
  readSettings();
  taskBook().load();
  makeDrawingResources(currentSettings());
}

void reconfigure(HWND listWindow) {
  configure();
  applyPlacement(listWindow);
}
