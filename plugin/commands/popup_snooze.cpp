#include "commands/popup_snooze.h"

#include <string>

#include "book/task_book.h"
#include "clock.h"
#include "model/snooze.h"
#include "storage/settings.h"
#include "windows/popup_window.h"

void snoozeShownReminder() {
  const int minutes = snoozeMinutes(currentSettings());
  if (minutes == 0 || !popupShown())
    return;
  // A full list cannot take the reminder: the popup stays, so that nothing
  // is lost unseen.
  TaskBook& book = taskBook();
  if (!book.hasRoom("the reminder was not snoozed"))
    return;
  const std::string reminder = popupReminder();
  const CivilMinute when = snoozeMinute(localNow(), minutes);
  book.add(Task(true, PopupWindow, when, reminder.c_str(), "", ""));
  book.commit();
  // Only a reminder that is saved takes the popup's place: after a failure
  // the book puts the list back, and the popup still shows the lines.
  hidePopupWindow();
}
