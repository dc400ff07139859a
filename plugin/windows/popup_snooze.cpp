/*
 * Turns the reminder shown in the popup into a new popup task set the snooze minutes from now,
 * then orders, saves and redraws the list. With a snooze of 0 minutes or no visible popup it does
 * nothing.
 */
#include "windows/popup_snooze.h"

#include <string>

#include "model/snooze.h"
#include "platform.h"
#include "plugin_state.h"
#include "storage/task_file.h"
#include "ui/window_class.h"
#include "windows/list_window.h"
#include "windows/popup_window.h"

namespace {

LocalNow currentMinute() {
  SYSTEMTIME now{};
  platform().getLocalTime(&now);
  return LocalNow{{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute}};
}

}  // namespace

void snoozeShownReminder() {
  PluginState& s = pluginState();
  const int minutes = snoozeMinutes(s.settings);
  if (minutes == 0 || !popupShown())
    return;
  // A full list cannot take the reminder: the popup stays, so that nothing
  // is lost unseen.
  if (s.tasks.count() >= kMaxTaskCount) {
    const std::string text = "The task list holds " + std::to_string(kMaxTaskCount) +
                             " tasks, the most it may hold; the reminder was not snoozed.";
    showErrorBox(text.c_str());
    return;
  }
  // Read before the hide, which clears the popup's lines: afterwards there would be no reminder
  // text left to put into the task.
  const std::string reminder = popupReminder();
  hidePopupWindow();
  const CivilMinute when = snoozeMinute(currentMinute(), minutes);
  s.tasks.append(Task(true, PopupWindow, when.hour, when.minute, when.day, when.month, when.year,
                      reminder.c_str(), "", ""));
  s.tasks.orderTasks(s.selectedIndex);
  saveTasks();
  refreshList();
}
