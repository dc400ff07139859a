/*
 * Fills new Settings and WindowPlaces from the default table, and turns raw setting values into
 * the forms that callers use. Both constructors walk all of kSettingKeys and take just the rows
 * that concern them, so a default changed in the table needs no change here. The functions at the
 * end keep nothing: each call parses the field anew, so a value replaced by a configure counts
 * from the next call.
 */
#include "settings_values.h"

#include "model/power_warning.h"
#include "model/snooze.h"

namespace {

// Puts one default into its field.
struct PutDefault {
  Settings& values;

  // Places belong to WindowPlaces, so they are passed over, but std::visit compiles only if every
  // kind has an overload.
  void operator()(const PlaceSetting&) const {}
  void operator()(const IntegerSetting& s) const { values.*s.field = s.fallback; }
  void operator()(const MarginSetting& s) const { values.margin.*s.side = s.fallback; }
  void operator()(const FlagSetting& s) const { values.*s.field = s.fallback; }
  void operator()(const ColourSetting& s) const { values.*s.field = s.fallback; }
  void operator()(const TextSetting& s) const { values.*s.field = s.fallback; }
};

}  // namespace

WindowPlaces::WindowPlaces() {
  for (const SettingKey& setting : kSettingKeys) {
    if (const auto* place = std::get_if<PlaceSetting>(&setting.value))
      this->*place->field = place->fallback;
  }
}

Settings::Settings() {
  for (const SettingKey& setting : kSettingKeys)
    std::visit(PutDefault{*this}, setting.value);
}

MissedTasksMode missedTasksMode(const Settings& settings) {
  return parseMissedTasksMode(settings.missedTasks.c_str());
}

int snoozeMinutes(const Settings& settings) {
  return snoozeMinutesFrom(settings.snoozeMinutesValue);
}

PopupSound popupSoundChoice(const Settings& settings) {
  return parsePopupSound(settings.popupSound.c_str());
}

int popupRepeatMinutes(const Settings& settings) {
  return popupRepeatMinutesFrom(settings.popupRepeatMinutesValue);
}

int powerWarningSeconds(const Settings& settings) {
  return powerWarningSecondsFrom(settings.powerWarningSecondsValue);
}

SnoozeChoices snoozeChoices(const Settings& settings) {
  return parseSnoozeChoices(settings.snoozeChoicesValue);
}
