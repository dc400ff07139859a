#include "host/wiring.h"

#include "book/task_book.h"
#include "commands/command_dispatcher.h"
#include "commands/context_menu.h"
#include "commands/popup_snooze.h"
#include "commands/reconfigure.h"
#include "guard/entry_guard.h"
#include "module_state.h"
#include "schedule/power_countdown.h"
#include "windows/list_paint.h"
#include "windows/list_window.h"
#include "windows/popup_window.h"
#include "windows/task_window.h"

namespace {

// The book changed: the list is drawn anew and the task definition window
// follows the task it shows.
void showBookChanges() {
  refreshList();
  followFilledTask();
}

}  // namespace

void connectModules() {
  setStepJournal(taskBookJournal());
  setBookHooks(BookHooks{showBookChanges, hideTaskWindow});
  setListWindowHandlers(ListWindowHandlers{dispatchCommand, reconfigure, showContextMenu});
  setSnoozeHandler(snoozeFromButton);
  setReconfigureHook(stopPowerCountdown);
}

void resetModules() {
  resetModuleStates();
  connectModules();
}
