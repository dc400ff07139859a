/*
 * Compares two rules field by field as plain values, and looks up a kind in the two tables by a
 * linear scan that yields the first matching row.
 */
#include "model/repeat_rule.h"

bool operator==(const RepeatRule& a, const RepeatRule& b) {
  return a.kind == b.kind && a.count == b.count && a.weekdays == b.weekdays &&
         a.untilDay == b.untilDay && a.weekOfMonth == b.weekOfMonth &&
         a.monthWeekday == b.monthWeekday && a.timeCount == b.timeCount && a.times == b.times &&
         a.windowFrom == b.windowFrom && a.windowTo == b.windowTo && a.windowDays == b.windowDays &&
         a.remaining == b.remaining;
}

const char* repeatRuleName(const RepeatRule& rule) {
  // An end date, clock times, a window or a firing count makes the answer "none", as the bare word
  // would drop it.
  if (!rule.untilDay && !rule.hasTimes() && !rule.hasWindow() && rule.remaining == 0)
    for (const RoundRule& entry : kRuleRound)
      if (entry.rule.kind == rule.kind)
        return entry.word;
  return "none";
}

const EveryUnit* everyUnitOf(RepeatKind kind) {
  for (const EveryUnit& unit : kEveryUnits)
    if (unit.kind == kind)
      return &unit;
  return nullptr;
}
