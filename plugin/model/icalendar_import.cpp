/*
 * Reads calendar text into tasks: importCalendar() parses the file and, on damage, stops before
 * looking at an entry. Otherwise one EntryReader, holding the file's zones, takes the entries in
 * file order; its read() either counts one reason through leaveOut() or appends one task to the
 * shared result. Inside read() the time is settled first, then the task and its rule, then the
 * move past the current minute, since each step builds on the ones before. importReport() later
 * puts the counts into words.
 */
#include "model/icalendar_import.h"

#include <algorithm>
#include <utility>

#include "model/icalendar_export.h"
#include "model/icalendar_reader.h"
#include "model/icalendar_rules.h"
#include "model/icalendar_time.h"
#include "model/local_time.h"
#include "model/occurrence.h"
#include "model/rule_grammar.h"

namespace {

struct LeftOutRow {
  LeftOut reason;
  const char* one;
  const char* many;
};

// A row names its reason, so the order here is just that of the report. A new LeftOut value needs
// a row and a higher kLeftOutReasons: a missing row would be filled with zeros, which reads as
// LeftOut::Past with null texts.
const LeftOutRow kLeftOutRows[kLeftOutReasons] = {
    {LeftOut::Past, "lay in the past", "lay in the past"},
    {LeftOut::PastOnceOnly,
     "has a repeat rule that Tickwarden does not have, and its start has passed",
     "have a repeat rule that Tickwarden does not have, and their start has passed"},
    {LeftOut::NoTime, "has no start or due time that can be read",
     "have no start or due time that can be read"},
    {LeftOut::Finished, "is cancelled or completed", "are cancelled or completed"},
    {LeftOut::ChangedOccurrence, "changes one occurrence of a repeating event",
     "change one occurrence of a repeating event"},
};

std::string counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// How many occurrences from `first` on lie at or before `now`, at most the
// rule's count; `first` becomes the first one after them.
int32_t passedOccurrences(const RepeatRule& rule, std::optional<CivilMinute>& first,
                          const CivilMinute& now) {
  if (!first || *first > now)
    return 0;
  // A rule of fixed step is counted by division, which spares a long walk from an old start. With
  // a step of 3600, first at 09:00 and now at 11:30, next is 12:00, the span 10800, and 3
  // occurrences (09:00, 10:00, 11:00) have passed. Without a step or a next, or when the span is
  // not whole steps, `first` stays untouched for the walk below.
  const int64_t step = elapsedStepSeconds(rule);
  const std::optional<CivilMinute> next =
      step ? nextOccurrence(rule, *first, now) : std::optional<CivilMinute>();
  if (next) {
    const std::optional<int64_t> from = localSeconds(LocalNow{*first});
    const std::optional<int64_t> to = localSeconds(LocalNow{*next});
    // Both minutes on the runtime's clock, whole steps apart.
    const int64_t span = from && to ? to.value_or(0) - from.value_or(0) : 0;
    if (span > 0 && span % step == 0) {
      first = next;
      return static_cast<int32_t>(std::min<int64_t>(span / step, rule.remaining));
    }
  }
  int32_t passed = 0;
  // One occurrence at a time, bounded by the count when `now` lies far ahead. An occurrence at
  // `now` itself counts as passed.
  while (first && *first <= now && passed < rule.remaining) {
    first = nextOccurrence(rule, *first, *first);
    ++passed;
  }
  return passed;
}

// A rule's stored text with `count` times in place of `was`: the count
// stands just before the end date, if any, as the grammar stores it.
std::string withCount(const std::string& text, int32_t was, int32_t count) {
  // The blank in front keeps a count of 5 from matching inside "15 times". From 10 to 7, " 10
  // times" becomes " 7 times" and what follows is kept; a text without the phrase comes back
  // unchanged.
  const std::string old = " " + std::to_string(was) + (was == 1 ? " time" : " times");
  const size_t at = text.rfind(old);
  if (at == std::string::npos)
    return text;
  return text.substr(0, at) + " " + std::to_string(count) + (count == 1 ? " time" : " times") +
         text.substr(at + old.size());
}

// Keeps references to the clock, the converter and the result, so these must outlive it. zones_ is
// filled in the constructor and not changed later, which keeps the pointers from zone() valid.
class EntryReader {
 public:
  EntryReader(const CalendarFile& file, const ImportClock& clock,
              const std::function<std::string(const std::string&)>& fromUtf8,
              CalendarImport& result)
      : clock_(clock), fromUtf8_(fromUtf8), result_(result) {
    for (const CalendarComponent& zone : file.timeZones)
      zones_.emplace_back(zone);
  }

  void read(const CalendarComponent& entry);

 private:
  // The local minute of a time; `zoneGiven` false when a zone's time was
  // taken as local time.
  std::optional<CivilMinute> localMinute(const CalendarTime& time, bool& zoneGiven) const;
  const ZoneOffsets* zone(const std::string& id) const;
  std::string text(const CalendarComponent& entry, const char* name) const;
  void leaveOut(LeftOut reason) { ++result_.leftOut[static_cast<int>(reason)]; }

  const ImportClock& clock_;
  const std::function<std::string(const std::string&)>& fromUtf8_;
  CalendarImport& result_;
  std::vector<ZoneOffsets> zones_;
};

const ZoneOffsets* EntryReader::zone(const std::string& id) const {
  // The first zone with the id decides: when it is not readable, a later one of the same id is not
  // tried.
  for (const ZoneOffsets& zone : zones_)
    if (zone.id() == id)
      return zone.readable() ? &zone : nullptr;
  return nullptr;
}

std::optional<CivilMinute> EntryReader::localMinute(const CalendarTime& time,
                                                    bool& zoneGiven) const {
  zoneGiven = true;
  switch (time.kind) {
    case CalendarTime::Kind::Floating:
    case CalendarTime::Kind::Date:
      return time.minute;
    case CalendarTime::Kind::Utc:
      return clock_.localMinuteOfUtc(utcSecondsOf(time.minute));
    case CalendarTime::Kind::Zoned:
      break;
  }
  const ZoneOffsets* offsets = zone(time.zone);
  const std::optional<int> offset = offsets ? offsets->offsetAt(time.minute) : std::nullopt;
  if (!offset) {
    zoneGiven = false;
    return time.minute;
  }
  // The offset is in minutes and is subtracted: 14:00 at +120 is 12:00 UTC, which the clock then
  // turns into local time.
  return clock_.localMinuteOfUtc(utcSecondsOf(time.minute) - int64_t{*offset} * 60);
}

std::string EntryReader::text(const CalendarComponent& entry, const char* name) const {
  const ContentLine* line = entry.property(name);
  // Unescaped while still UTF-8, where a backslash byte cannot be part of a longer character; in
  // some code pages it can.
  return line ? fromUtf8_(unescapeText(line->value)) : std::string();
}

void EntryReader::read(const CalendarComponent& entry) {
  const bool todo = entry.name == "VTODO";
  const ContentLine* status = entry.property("STATUS");
  const std::string state = status ? asciiUpper(status->value) : "";
  if (state == "CANCELLED" || (todo && (state == "COMPLETED" || entry.property("COMPLETED"))))
    return leaveOut(LeftOut::Finished);
  if (entry.property("RECURRENCE-ID"))
    return leaveOut(LeftOut::ChangedOccurrence);

  // DUE stands in just for a missing DTSTART; a DTSTART that is there but cannot be read leaves
  // the to-do out as NoTime.
  const ContentLine* startLine = entry.property("DTSTART");
  if (!startLine && todo)
    startLine = entry.property("DUE");
  const std::optional<CalendarTime> start = startLine ? calendarTimeOf(*startLine) : std::nullopt;
  bool zoneGiven = true;
  std::optional<CivilMinute> when = start ? localMinute(*start, zoneGiven) : std::nullopt;
  if (!when || !isValidMinute(*when))
    return leaveOut(LeftOut::NoTime);
  const bool allDay = start->kind == CalendarTime::Kind::Date;
  if (allDay)
    when->hour = kAllDayHour;

  // The task as an export wrote it, else a popup of the SUMMARY.
  const ContentLine* typeLine = entry.property(kTypeProperty);
  // `type` tells an exported task from a foreign event: when it is null, the other X- properties
  // are not looked at and the task is an active popup without program or parameters.
  const TaskTypeRow* type = typeLine ? taskTypeOfWord(typeLine->value.c_str()) : nullptr;
  const ContentLine* activeLine = type ? entry.property(kActiveProperty) : nullptr;
  const bool active = !activeLine || asciiUpper(activeLine->value) != "FALSE";
  const bool run = type && type->type == RunProgram;
  const std::string summary = text(entry, "SUMMARY");
  Task task(active, type ? type->type : PopupWindow, *when,
            type ? (run ? text(entry, kTextProperty) : summary).c_str() : summary.c_str(),
            type ? text(entry, kProgramProperty).c_str() : "",
            type ? text(entry, kParamsProperty).c_str() : "");

  std::string ruleText = type ? text(entry, kRepeatProperty) : "";
  // A word of a later version, kept as the task file keeps it.
  std::string unknownWord;
  // Emptying ruleText gives the RRULE below its turn. If that yields a rule, the unknown word is
  // dropped; otherwise the word is stored with the task, which then counts in firedOnce.
  if (!ruleText.empty() && !parseRepeatRule(ruleText))
    unknownWord.swap(ruleText);
  const ContentLine* rrule = entry.property("RRULE");
  bool ruleUnknown = !unknownWord.empty();
  if (ruleText.empty() && rrule) {
    // The start on the event's own clock, beside *when in local time: for a UTC or zoned start the
    // two can differ in hour and even in day.
    CivilMinute eventStart = start->minute;
    if (allDay)
      eventStart.hour = kAllDayHour;
    const ToLocalMinute toLocal = [this](const CalendarTime& time) {
      bool given = true;
      return localMinute(time, given);
    };
    const std::optional<std::string> fromRrule =
        ruleTextOfRrule(rrule->value, *when, eventStart, toLocal);
    ruleUnknown = !fromRrule;
    ruleText = fromRrule.value_or("");
  }

  // This is the flag from the file, before the switch to inactive further down, so a run task
  // marked active is left out or moved just like a popup.
  if (active) {
    const CivilMinute& now = clock_.now.minute;
    if (ruleText.empty()) {
      if (*when <= now)
        return leaveOut(ruleUnknown ? LeftOut::PastOnceOnly : LeftOut::Past);
    } else {
      // Dereferenced without a check: a text from X-TICKWARDEN-REPEAT has passed the parser above,
      // and one from ruleTextOfRrule() has to be in the same grammar.
      const RepeatRule rule = *parseRepeatRule(ruleText);
      std::optional<CivilMinute> first = firstOccurrence(rule, *when);
      if (rule.remaining > 0) {
        // The occurrences that have passed are used up of the count.
        const int32_t passed = passedOccurrences(rule, first, now);
        // With 10 times and 3 passed, the text says 7 times from the next occurrence on; with 10
        // passed, clearing `first` leaves the event out.
        if (passed >= rule.remaining)
          first.reset();
        else if (passed > 0)
          ruleText =
              withCount(readRuleText(ruleText).text, rule.remaining, rule.remaining - passed);
      } else if (first && *first <= now) {
        first = nextOccurrence(rule, *first, now);
      }
      if (!first)
        return leaveOut(LeftOut::Past);
      task.moveTo(*first);
    }
  }
  // A file from anywhere must not have the computer run something on its own.
  if (type && type->type != PopupWindow)
    task.setActive(false);
  task.setRepeat(ruleText.empty() ? unknownWord.c_str() : ruleText.c_str());
  // The counts below come after the last early return, so they cover added tasks alone; one task
  // may raise several.
  result_.tasks.push_back(std::move(task));
  result_.firedOnce += ruleUnknown ? 1 : 0;
  result_.zoneAsLocal += zoneGiven ? 0 : 1;
  result_.allDay += allDay ? 1 : 0;
}

}  // namespace

// Equals the number of entries that made no task, as read() ends in either one leaveOut() or one
// added task.
int CalendarImport::leftOutCount() const {
  int count = 0;
  for (int reason : leftOut)
    count += reason;
  return count;
}

CalendarImport importCalendar(const std::string& fileText, const ImportClock& clock,
                              const std::function<std::string(const std::string&)>& fromUtf8) {
  CalendarImport result;
  const CalendarFile file = readCalendarFile(fileText);
  result.damage = file.damage;
  if (!result.damage.empty())
    return result;
  EntryReader reader(file, clock, fromUtf8, result);
  for (const CalendarComponent& entry : file.entries)
    reader.read(entry);
  return result;
}

std::string importReport(const CalendarImport& import, const std::string& file) {
  const int added = static_cast<int>(import.tasks.size());
  std::string report = "From the calendar " + file + ": " +
                       counted(added, "task added", "tasks added") + ", " +
                       counted(import.leftOutCount(), "event left out", "events left out") + ".";
  for (const LeftOutRow& row : kLeftOutRows)
    if (const int count = import.leftOut[static_cast<int>(row.reason)])
      report +=
          "\n" + counted(count, "event ", "events ") + (count == 1 ? row.one : row.many) + ".";
  if (import.firedOnce)
    report += "\n" + counted(import.firedOnce, "task has", "tasks have") +
              " a repeat rule that Tickwarden does not have: added to fire once, at its start.";
  if (import.allDay)
    report += "\n" + counted(import.allDay, "all-day event", "all-day events") + " at " +
              std::to_string(kAllDayHour) + ":00 of the day.";
  if (import.zoneAsLocal)
    report += "\n" + counted(import.zoneAsLocal, "time", "times") +
              " of a time zone that the file gives no offsets for, taken as local time.";
  int runs = 0;
  int power = 0;
  for (const Task& task : import.tasks) {
    // Tasks that were inactive in the file are counted too. Neither kind can be active here,
    // because read() switched them off, so the closing sentence holds for the whole sum.
    runs += task.type() == RunProgram ? 1 : 0;
    power += task.type() != RunProgram && task.type() != PopupWindow ? 1 : 0;
  }
  std::string actions;
  if (runs)
    actions = counted(runs, "runs a program", "run a program");
  if (power)
    actions += (actions.empty() ? "" : " and ") +
               counted(power, "logs off, restarts, suspends or shuts down the computer",
                       "log off, restart, suspend or shut down the computer");
  if (!actions.empty())
    report += "\nOf the tasks added, " + actions +
              (runs + power == 1 ? ": it was added inactive; check it and make it active."
                                 : ": they were added inactive; check each and make it active.");
  return report;
}
