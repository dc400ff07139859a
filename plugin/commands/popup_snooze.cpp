#include "commands/popup_snooze.h"

#include <windows.h>

#include <string>

#include "book/task_book.h"
#include "clock.h"
#include "model/history_line.h"
#include "model/snooze.h"
#include "plugin_environment.h"
#include "storage/settings.h"
#include "storage/task_history.h"
#include "ui/window_class.h"
#include "windows/popup_window.h"

namespace {

// Why the host could not write the task file, as far as can be seen before
// the save; empty when nothing stands in the way. The host writes the file
// after the message, when a failure can no longer keep the popup.
std::string whyTaskFileCannotBeWritten(const std::string& path) {
  if (path.empty())
    return "";
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return "";
  if (attributes & FILE_ATTRIBUTE_DIRECTORY)
    return "is a folder";
  if (attributes & FILE_ATTRIBUTE_READONLY)
    return "is read-only";
  return "";
}

}  // namespace

void snoozeShownReminder() {
  const int minutes = snoozeMinutes(currentSettings());
  if (minutes == 0 || !popupShown())
    return;
  // A full list cannot take the reminder: the popup stays, so that nothing
  // is lost unseen.
  TaskBook& book = taskBook();
  if (!book.hasRoom("the reminder was not snoozed"))
    return;
  // Nor can a task file that will not be saved: the reminder would live only
  // until the next start.
  const std::string& file = environment().taskFilePath;
  const std::string unwritable = whyTaskFileCannotBeWritten(file);
  if (!unwritable.empty()) {
    const std::string text =
        "The task file " + file + " " + unwritable + "; the reminder was not snoozed.";
    showErrorBox(text.c_str());
    return;
  }
  const std::string reminder = popupReminder();
  const CivilMinute when = snoozeMinute(localNow(), minutes);
  const Task snoozed(true, PopupWindow, when, reminder.c_str(), "", "");
  book.add(snoozed);
  book.commit();
  // Only a reminder that is saved takes the popup's place: after a failure
  // the book puts the list back, and the popup still shows the lines.
  hidePopupWindow();
  recordTaskOutcome(snoozed, TaskOutcome::Snoozed, historyClockTime(when));
}
