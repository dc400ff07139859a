/*
 * Sorts a broadcast by its text: the host's show and hide messages act on the window, and commands
 * with the plug-in's prefix run through the task table, the general ones, or both. A refused task
 * command ends the dispatch before the commit and the redraw.
 */
#include "commands/command_dispatcher.h"

#include <cstring>

#include "book/task_book.h"
#include "commands/command_names.h"
#include "commands/general_commands.h"
#include "commands/task_commands.h"
#include "storage/settings.h"

namespace {

// The host's own broadcasts that the list window answers.
constexpr char kShowPlugins[] = "@BBShowPlugins";
constexpr char kHidePlugins[] = "@BBHidePlugins";

}  // namespace

void dispatchCommand(HWND window, const char* command) {
  if (!command)
    return;
  if (std::strcmp(command, kShowPlugins) == 0)
    ShowWindow(window, SW_SHOW);
  if (std::strcmp(command, kHidePlugins) == 0 && currentSettings().pluginToggle)
    ShowWindow(window, SW_HIDE);
  if (!startsWith(command, kCommandPrefix))
    return;

  TaskBook& book = taskBook();
  const char* cursor = command + std::strlen(kCommandPrefix);
  bool restTaken = false;
  if (startsWith(cursor, kTaskArea)) {
    cursor += std::strlen(kTaskArea);
    const Outcome outcome = runTaskCommands(window, cursor);
    if (outcome == Outcome::Refused)
      return;
    restTaken = outcome == Outcome::RestTaken;
    // Also when no keyword matched and when "delall" was declined.
    book.commit();
  }
  // Without the task area, or when no task keyword took the rest, the general keywords are tested
  // at the same cursor.
  if (!restTaken)
    runGeneralCommands(window, cursor);
  book.redraw();
}
