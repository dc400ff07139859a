/*
 * Words failed settings writes for the user. While the host runs, a callback shows a box for each
 * failure reported to it; at quitting the callback is removed, and whatever flushSettings leaves
 * unsaved goes into a single box.
 */
#include "app/settings_reports.h"

#include <string>

#include "app/error_box.h"
#include "settings/settings_store.h"

void reportSettingsFailuresInErrorBoxes() {
  setSettingsFailureCallback([](const SettingsWriteFailure& failure) {
    showErrorBox("The changes to " + failure.file + " could not be saved: " + failure.reason +
                 (failure.kept
                      ? ".\n\nThey are kept, and saving them is tried again after the next change."
                      : ".\n\nThey are lost; later changes are saved once the file can be read."));
  });
}

bool saveSettingsBeforeQuit() {
  // One box for everything left, rather than one per file and then this one.
  setSettingsFailureCallback(nullptr);
  if (flushSettings())
    return true;
  std::string text = "These changes could not be saved, and are lost now that the host quits:";
  // Asked for only after the flush has failed, so the list reflects that last attempt.
  for (const SettingsWriteFailure& failure : unsavedSettingsFiles())
    text += "\n\n" + failure.file + ": " + failure.reason + ".";
  showErrorBox(text);
  return false;
}
