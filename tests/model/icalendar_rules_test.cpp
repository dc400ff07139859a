// The repeat rules as RRULEs: every kind there and back, and the RRULEs that
// other calendars write.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/icalendar_rules.h"
#include "model/rule_grammar.h"

namespace {

// Monday 2031-07-21 07:30.
constexpr CivilMinute kMonday{2031, 7, 21, 7, 30};

// Times as they stand, and a UTC time one hour later (a zone of UTC+1).
std::optional<CivilMinute> plusOneHour(const CalendarTime& time) {
  if (time.kind != CalendarTime::Kind::Utc)
    return time.minute;
  return addWallMinutes(time.minute, 60);
}

std::optional<std::string> ruleText(const std::string& rrule, const CivilMinute& start = kMonday,
                                    int dayShift = 0) {
  return ruleTextOfRrule(rrule, start, dayShift, plusOneHour);
}

}  // namespace

TEST(IcalendarRules, EveryKindOfRuleAsAnRruleAndBack) {
  struct Case {
    const char* rule;
    const char* rrule;
  };
  const Case cases[] = {
      {"daily", "FREQ=DAILY"},
      {"weekdays", "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR"},
      {"weekly", "FREQ=WEEKLY"},
      {"monthly", "FREQ=MONTHLY"},
      {"yearly", "FREQ=YEARLY"},
      {"hourly", "FREQ=HOURLY"},
      {"every 45 minutes", "FREQ=MINUTELY;INTERVAL=45"},
      {"every 3 hours", "FREQ=HOURLY;INTERVAL=3"},
      {"every 2 days", "FREQ=DAILY;INTERVAL=2"},
      {"every 2 weeks", "FREQ=WEEKLY;INTERVAL=2"},
      {"every 6 months", "FREQ=MONTHLY;INTERVAL=6"},
      {"every 99 years", "FREQ=YEARLY;INTERVAL=99"},
      {"every minute", "FREQ=MINUTELY"},
      {"mon,wed,fri", "FREQ=WEEKLY;BYDAY=MO,WE,FR"},
      {"sat,sun", "FREQ=WEEKLY;BYDAY=SA,SU"},
      {"every 2 weeks until 2031-12-31", "FREQ=WEEKLY;INTERVAL=2;UNTIL=20311231T235959"},
      {"weekdays until 2032-01-02", "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;UNTIL=20320102T235959"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const std::optional<RepeatRule> rule = parseRepeatRule(c.rule);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rruleOf(*rule), std::optional<std::string>(c.rrule));
    EXPECT_EQ(ruleText(c.rrule), std::optional<std::string>(c.rule));
  }
  EXPECT_EQ(rruleOf(RepeatRule::None), std::nullopt);
}

TEST(IcalendarRules, RrulesOfOtherCalendars) {
  struct Case {
    const char* rrule;
    const char* rule;  // null: Tickwarden has no such rule
  };
  const Case cases[] = {
      // The order of parts and letter case do not count; WKST says nothing here.
      {"interval=2;freq=weekly;wkst=SU", "every 2 weeks"},
      {"FREQ=DAILY;INTERVAL=1", "daily"},
      {"FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR", "weekdays"},
      {"FREQ=WEEKLY;BYDAY=FR,MO", "mon,fri"},
      // The start's own weekday, or its own day and month, says no more.
      {"FREQ=WEEKLY;BYDAY=MO", "weekly"},
      {"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO", "every 2 weeks"},
      {"FREQ=MONTHLY;BYMONTHDAY=21", "monthly"},
      {"FREQ=YEARLY;BYMONTH=7;BYMONTHDAY=21", "yearly"},
      // An all-day UNTIL is its date; a UTC one its local date, the day before
      // when the task's time comes after it.
      {"FREQ=DAILY;UNTIL=20310731", "daily until 2031-07-31"},
      {"FREQ=DAILY;UNTIL=20310731T063000Z", "daily until 2031-07-31"},
      {"FREQ=DAILY;UNTIL=20310731T062900Z", "daily until 2031-07-30"},
      {"FREQ=DAILY;COUNT=10", nullptr},
      {"FREQ=MONTHLY;BYDAY=1MO", nullptr},
      {"FREQ=MONTHLY;BYMONTHDAY=1", nullptr},
      {"FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", nullptr},
      {"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE", nullptr},
      {"FREQ=DAILY;BYHOUR=9,17", nullptr},
      {"FREQ=DAILY;INTERVAL=1000", nullptr},
      {"FREQ=YEARLY;INTERVAL=100", nullptr},
      {"FREQ=SECONDLY", nullptr},
      {"FREQ=DAILY;FREQ=WEEKLY", nullptr},
      {"INTERVAL=2", nullptr},
      {"FREQ=DAILY;INTERVAL=0", nullptr},
      {"FREQ=DAILY;UNTIL=tomorrow", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rrule);
    EXPECT_EQ(ruleText(c.rrule), c.rule ? std::optional<std::string>(c.rule) : std::nullopt);
  }
}

TEST(IcalendarRules, WeekdaysMoveWithTheDateThatLocalTimeGives) {
  // Sunday 23:30 in the event's zone is Monday morning here: its days move on.
  EXPECT_EQ(ruleText("FREQ=WEEKLY;BYDAY=SU,WE", kMonday, 1), std::optional<std::string>("mon,thu"));
  EXPECT_EQ(ruleText("FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR", kMonday, -1),
            std::optional<std::string>("mon,tue,wed,thu,sun"));
  EXPECT_EQ(ruleText("FREQ=WEEKLY;BYDAY=SA", kMonday, 2), std::optional<std::string>("weekly"));
}
