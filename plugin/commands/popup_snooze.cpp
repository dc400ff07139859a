#include "commands/popup_snooze.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "book/task_book.h"
#include "clock.h"
#include "commands/command_names.h"
#include "model/civil_time.h"
#include "model/snooze.h"
#include "platform.h"
#include "plugin_environment.h"
#include "storage/settings.h"
#include "storage/task_history.h"
#include "storage/whole_file.h"
#include "ui/window_class.h"
#include "windows/popup_window.h"

namespace {

// Why the host could not write the task file, as far as can be seen before
// the save; empty when nothing stands in the way. The host writes the file
// after the message, when a failure can no longer keep the popup.
std::string whyTaskFileCannotBeWritten(const std::string& path) {
  return path.empty() ? "" : whyFileCannotBeReplaced(path);
}

constexpr const char* kBoxCaption = "Tickwarden";

void showSnoozeBox(const std::string& text) {
  platform().messageBox(environment().hostWindow, text.c_str(), kBoxCaption,
                        MB_TOPMOST | MB_ICONERROR);
}

// The snooze of what the popup shows, to the minute that the choice makes of
// the current one.
void snoozeShownTo(const SnoozeChoice& choice) {
  if (!popupShown())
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
  const CivilMinute when = snoozedMinute(choice, localNow());
  const Task snoozed(true, PopupWindow, when, reminder.c_str(), "", "");
  book.add(snoozed);
  book.commit();
  // Only a reminder that is saved takes the popup's place: after a failure
  // the book puts the list back, and the popup still shows the lines.
  hidePopupWindow();
  recordTaskOutcome(snoozed, TaskOutcome::Snoozed, clockText(when));
}

bool isBlankText(const char* text) {
  for (; *text; ++text)
    if (*text != ' ' && *text != '\t')
      return false;
  return true;
}

}  // namespace

void snoozeShownReminder() {
  const int minutes = snoozeMinutes(currentSettings());
  if (minutes != 0)
    snoozeShownTo(SnoozeChoice{minutes});
}

void snoozeByCommand(const char* argument) {
  if (!argument || isBlankText(argument)) {
    snoozeShownReminder();
    return;
  }
  const std::optional<SnoozeChoice> choice = parseSnoozeChoice(argument);
  if (!choice) {
    showSnoozeBox(std::string("The snooze \"") + argument +
                  "\" cannot be read: give the minutes, from 1 to 1440, or tomorrow.\n\n" +
                  pluginCommand(kPopupSnoozeKeyword) + " " + argument);
    return;
  }
  snoozeShownTo(*choice);
}

void snoozeFromButton() {
  const std::vector<SnoozeChoice> choices = snoozeChoices(currentSettings()).choices;
  if (choices.empty()) {
    snoozeShownReminder();
    return;
  }
  const CivilMinute now = localNow().minute;
  std::vector<std::string> captions;
  for (const SnoozeChoice& choice : choices)
    captions.push_back(snoozeChoiceCaption(choice, now));
  const int picked = choosePopupMenuItem(captions);
  if (picked >= 0)
    snoozeShownTo(choices[picked]);
}

void reportUnreadableSnoozeChoices() {
  const std::string& unreadable = snoozeChoices(currentSettings()).unreadable;
  if (unreadable.empty())
    return;
  showSnoozeBox("Tickwarden.snoozeChoices cannot be read at \"" + unreadable +
                "\": give minutes from 1 to 1440 and the word tomorrow, separated by commas "
                "(5,15,60,tomorrow). Until then the Snooze button snoozes at once.");
}
