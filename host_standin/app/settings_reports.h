// What the user is told about settings files that could not be written.
#pragma once

// From now on, a settings file whose changes could not be written is named in
// an error box with the reason, once until it is written again.
void reportSettingsFailuresInErrorBoxes();
// At quitting: writes every changed settings file. False, after one error box
// that names each file that could not be saved and why, when one was left.
bool saveSettingsBeforeQuit();
