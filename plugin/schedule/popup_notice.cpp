#include "schedule/popup_notice.h"

#include <windows.h>
#include <mmsystem.h>

#include "model/local_time.h"
#include "module_state.h"
#include "platform.h"
#include "storage/popup_sound.h"
#include "storage/settings.h"
#include "windows/popup_window.h"

namespace {

struct NoticeState {
  // The popup's additions that the last check saw.
  unsigned long seenAdditions = 0;
  // The minute whose check last played the sound (or showed the text).
  CivilMinute countFrom{};
};

ModuleState<NoticeState> notice;

UINT beepType(SystemSound sound) {
  switch (sound) {
    case SystemSound::Asterisk:
      return MB_ICONASTERISK;
    case SystemSound::Exclamation:
      return MB_ICONEXCLAMATION;
    case SystemSound::Hand:
      return MB_ICONHAND;
    case SystemSound::Question:
      return MB_ICONQUESTION;
    case SystemSound::Default:
      break;
  }
  return MB_OK;
}

// Whole elapsed minutes from the minute of the last sound; a clock set back
// before it starts the count again.
bool repeatIsDue(const CivilMinute& checked, int repeatMinutes) {
  const int64_t elapsed = elapsedMinutesUntil(LocalNow{notice->countFrom}, checked);
  if (elapsed < 0)
    notice->countFrom = checked;
  return elapsed >= repeatMinutes;
}

}  // namespace

void playPopupSound() {
  const PopupSound& sound = configuredPopupSound();
  switch (sound.kind) {
    case PopupSound::Kind::Silent:
      return;
    case PopupSound::Kind::System:
      platform().messageBeep(beepType(sound.system));
      return;
    case PopupSound::Kind::File:
      platform().playSound(sound.file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
      return;
  }
}

void noticePopup(const CivilMinute& checked) {
  const unsigned long additions = popupAdditions();
  if (additions != notice->seenAdditions) {
    notice->seenAdditions = additions;
    notice->countFrom = checked;
    playPopupSound();
    return;
  }
  const int repeatMinutes = popupRepeatMinutes(currentSettings());
  if (repeatMinutes == 0 || !popupShown() || !repeatIsDue(checked, repeatMinutes))
    return;
  notice->countFrom = checked;
  playPopupSound();
  bringPopupToFront();
}

void resetPopupNotice() {
  *notice = NoticeState{};
}
