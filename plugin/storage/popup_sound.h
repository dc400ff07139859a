// The sound that a popup plays, as the last configure found it: the
// popupSound setting, with a sound file looked for where the setting names it.
#pragma once

#include "model/popup_notice.h"

// A file sound holds the file's full path.
const PopupSound& configuredPopupSound();

// Takes the popupSound setting that readSettings read. A sound file that
// cannot be found is reported in one error box that names it, like an icon
// that cannot be loaded, and the popup plays the default sound instead.
void findPopupSound();
