/*
 * Reads the snooze choices from a comma-separated setting, words their captions and works out the
 * minute at which a snooze ends. A choice is either a number of minutes or tomorrow, and
 * snoozedMinute() picks the calculation: elapsed minutes, or the same clock time on the next day.
 * The latter is moved forward when a clock change skips that time.
 */
#include "model/snooze.h"

#include "model/popup_lines.h"
#include "model/word_match.h"

// 0 stands for a value out of range, which parseSnoozeChoice() takes as a refusal.
int snoozeMinutesFrom(int value) {
  return value >= 1 && value <= kMaxSnoozeMinutes ? value : 0;
}

std::string snoozeCaption(int minutes) {
  return "Snooze " + std::to_string(minutes) + " min";
}

CivilMinute snoozeMinute(const LocalNow& now, int minutes) {
  return addElapsedMinutes(now, minutes);
}

bool operator==(const SnoozeChoice& a, const SnoozeChoice& b) {
  return a.minutes == b.minutes;
}

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string trimmed(const std::string& text) {
  size_t start = 0;
  size_t end = text.size();
  while (start < end && isBlank(text[start]))
    ++start;
  while (end > start && isBlank(text[end - 1]))
    --end;
  return text.substr(start, end - start);
}

// A minute that the clock shows: a round trip through the runtime's rules
// gives it back. Outside the runtime's range every valid minute counts.
bool clockShows(const CivilMinute& when) {
  const std::optional<int64_t> seconds = localSeconds(LocalNow{when});
  if (!seconds)
    return true;
  // If the clock jumps from 02:00 to 03:00, 02:30 does not come back as 02:30, so it is not shown.
  const std::optional<CivilMinute> shown = localMinuteAt(*seconds);
  return !shown || *shown == when;
}

// No zone skips more than a day's minutes.
constexpr int kLongestSkip = 24 * 60;

}  // namespace

std::optional<SnoozeChoice> parseSnoozeChoice(const std::string& text) {
  const std::string word = trimmed(text);
  if (equalsIgnoringCase(word.c_str(), "tomorrow"))
    return SnoozeChoice{};
  // Four digits at most keep the sum below 10000, so it cannot overflow before the range check.
  if (word.empty() || word.size() > 4)
    return std::nullopt;
  int minutes = 0;
  for (char c : word) {
    if (c < '0' || c > '9')
      return std::nullopt;
    minutes = minutes * 10 + (c - '0');
  }
  if (snoozeMinutesFrom(minutes) == 0)
    return std::nullopt;
  return SnoozeChoice{minutes};
}

SnoozeChoices parseSnoozeChoices(const std::string& value) {
  SnoozeChoices parsed;
  // A blank value is no error: it gives no choices and leaves `unreadable` empty, unlike the empty
  // item in "5,,10".
  if (trimmed(value).empty())
    return parsed;
  size_t start = 0;
  for (;;) {
    const size_t comma = value.find(',', start);
    const std::string item =
        value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const std::optional<SnoozeChoice> choice = parseSnoozeChoice(item);
    if (!choice) {
      // One bad item discards the choices already read, so the caller never gets a partial list.
      parsed.choices.clear();
      parsed.unreadable = trimmed(item);
      if (parsed.unreadable.empty())
        parsed.unreadable = "(an empty item)";
      return parsed;
    }
    parsed.choices.push_back(*choice);
    if (comma == std::string::npos)
      return parsed;
    start = comma + 1;
  }
}

std::string snoozeChoiceCaption(const SnoozeChoice& choice, const CivilMinute& now) {
  if (choice.tomorrow())
    return "Tomorrow " + clockText(now);
  // 45 gives "45 min", 120 gives "2 h" and 90 gives "1 h 30 min".
  const int hours = choice.minutes / 60;
  const int minutes = choice.minutes % 60;
  if (hours == 0)
    return std::to_string(minutes) + " min";
  std::string caption = std::to_string(hours) + " h";
  if (minutes > 0)
    caption += " " + std::to_string(minutes) + " min";
  return caption;
}

CivilMinute snoozeTomorrowMinute(const LocalNow& now) {
  const CivilMinute tomorrow = addDays(now.minute, 1);
  CivilMinute shown = tomorrow;
  // With 02:00 to 03:00 skipped, 02:30 moves on to 03:00 in 30 steps. The bound ends the search if
  // no minute is shown, and the plain next day is returned.
  for (int skipped = 0; skipped < kLongestSkip && !clockShows(shown); ++skipped)
    shown = addWallMinutes(shown, 1);
  return clockShows(shown) ? shown : tomorrow;
}

CivilMinute snoozedMinute(const SnoozeChoice& choice, const LocalNow& now) {
  return choice.tomorrow() ? snoozeTomorrowMinute(now) : snoozeMinute(now, choice.minutes);
}
