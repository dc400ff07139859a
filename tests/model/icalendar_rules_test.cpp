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

// The start is `shift` minutes later here than on the event's own clock.
std::optional<std::string> ruleText(const std::string& rrule, const CivilMinute& start = kMonday,
                                    int shift = 0) {
  return ruleTextOfRrule(rrule, start, addWallMinutes(start, -shift), plusOneHour);
}

constexpr int kDay = 24 * 60;

}  // namespace

TEST(IcalendarRules, EveryKindOfRuleAsAnRruleAndBack) {
  struct Case {
    const char* rule;
    const char* rrule;
    const char* back;  // null: the rule itself
  };
  const Case cases[] = {
      {"daily", "FREQ=DAILY", nullptr},
      {"weekdays", "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR", nullptr},
      {"weekly", "FREQ=WEEKLY", nullptr},
      {"monthly", "FREQ=MONTHLY", nullptr},
      {"yearly", "FREQ=YEARLY", nullptr},
      {"hourly", "FREQ=HOURLY", nullptr},
      {"every 45 minutes", "FREQ=MINUTELY;INTERVAL=45", nullptr},
      {"every 3 hours", "FREQ=HOURLY;INTERVAL=3", nullptr},
      {"every 2 days", "FREQ=DAILY;INTERVAL=2", nullptr},
      {"every 2 weeks", "FREQ=WEEKLY;INTERVAL=2", nullptr},
      {"every 6 months", "FREQ=MONTHLY;INTERVAL=6", nullptr},
      {"every 99 years", "FREQ=YEARLY;INTERVAL=99", nullptr},
      {"every minute", "FREQ=MINUTELY", nullptr},
      {"mon,wed,fri", "FREQ=WEEKLY;BYDAY=MO,WE,FR", nullptr},
      {"sat,sun", "FREQ=WEEKLY;BYDAY=SA,SU", nullptr},
      {"every 2 weeks until 2031-12-31", "FREQ=WEEKLY;INTERVAL=2;UNTIL=20311231T235959", nullptr},
      {"weekdays until 2032-01-02", "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;UNTIL=20320102T235959",
       nullptr},
      {"last day", "FREQ=MONTHLY;BYMONTHDAY=-1", nullptr},
      {"first mon", "FREQ=MONTHLY;BYDAY=1MO", nullptr},
      {"second tue", "FREQ=MONTHLY;BYDAY=2TU", nullptr},
      {"fourth sun until 2032-06-30", "FREQ=MONTHLY;BYDAY=4SU;UNTIL=20320630T235959", nullptr},
      {"last fri", "FREQ=MONTHLY;BYDAY=-1FR", nullptr},
      {"daily 10 times", "FREQ=DAILY;COUNT=10", nullptr},
      {"last day 1 time", "FREQ=MONTHLY;BYMONTHDAY=-1;COUNT=1", nullptr},
      {"every 2 hours 5 times", "FREQ=HOURLY;INTERVAL=2;COUNT=5", nullptr},
      // A count and an end date: the one that ends the rule first.
      {"daily 3 times until 2031-12-31", "FREQ=DAILY;COUNT=3", "daily 3 times"},
      {"daily 30 times until 2031-07-25", "FREQ=DAILY;UNTIL=20310725T235959",
       "daily until 2031-07-25"},
      {"every 2 hours 5 times until 2031-07-21", "FREQ=HOURLY;INTERVAL=2;COUNT=5",
       "every 2 hours 5 times"},
      {"every 12 hours 5 times until 2031-07-22", "FREQ=HOURLY;INTERVAL=12;UNTIL=20310722T235959",
       "every 12 hours until 2031-07-22"},
      {"weekdays 5 times until 2031-07-25", "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;COUNT=5",
       "weekdays 5 times"},
      // Times of a day that are all of their hours by all of their minutes.
      {"daily at 08:00,13:00,20:00", "FREQ=DAILY;BYHOUR=8,13,20;BYMINUTE=0", nullptr},
      {"daily at 08:00", "FREQ=DAILY;BYHOUR=8;BYMINUTE=0", nullptr},
      {"weekdays at 09:00,09:30,14:00,14:30",
       "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYHOUR=9,14;BYMINUTE=0,30", nullptr},
      {"first mon at 18:30 2 times", "FREQ=MONTHLY;BYDAY=1MO;BYHOUR=18;BYMINUTE=30;COUNT=2",
       nullptr},
      {"every 2 weeks at 06:15 until 2031-12-31",
       "FREQ=WEEKLY;INTERVAL=2;BYHOUR=6;BYMINUTE=15;UNTIL=20311231T235959", nullptr},
      // A window whose times are such a product: they come back as times.
      {"hourly from 09:00 to 17:00", "FREQ=DAILY;BYHOUR=9,10,11,12,13,14,15,16,17;BYMINUTE=0",
       "daily at 09:00,10:00,11:00,12:00,13:00,14:00,15:00,16:00,17:00"},
      {"every 2 hours from 09:00 to 17:00 until 2031-12-31",
       "FREQ=DAILY;BYHOUR=9,11,13,15,17;BYMINUTE=0;UNTIL=20311231T235959",
       "daily at 09:00,11:00,13:00,15:00,17:00 until 2031-12-31"},
      {"every 3 hours from 08:30 to 21:00 on weekdays",
       "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYHOUR=8,11,14,17,20;BYMINUTE=30",
       "weekdays at 08:30,11:30,14:30,17:30,20:30"},
      {"every 15 minutes from 10:00 to 11:50 on sat,sun 4 times",
       "FREQ=WEEKLY;BYDAY=SA,SU;BYHOUR=10,11;BYMINUTE=0,15,30,45;COUNT=4",
       "sat,sun at 10:00,10:15,10:30,10:45,11:00,11:15,11:30,11:45 4 times"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const std::optional<RepeatRule> rule = parseRepeatRule(c.rule);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rruleOf(*rule, kMonday), std::optional<std::string>(c.rrule));
    EXPECT_EQ(ruleText(c.rrule), std::optional<std::string>(c.back ? c.back : c.rule));
  }
  EXPECT_EQ(rruleOf(RepeatRule::None, kMonday), std::nullopt);
}

TEST(IcalendarRules, RulesThatNoRruleSays) {
  const char* const rules[] = {
      // Times that are not all of their hours by all of their minutes.
      "daily at 08:00,13:30",
      "monthly at 08:00,08:30,09:00",
      // Windows that give such times: 09:00, 09:45, 10:30 ...; a last 17:00 alone.
      "every 45 minutes from 09:00 to 17:00",
      "every 15 minutes from 09:00 to 17:00 on weekdays",
  };
  for (const char* text : rules) {
    SCOPED_TRACE(text);
    const std::optional<RepeatRule> rule = parseRepeatRule(text);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rruleOf(*rule, kMonday), std::nullopt);
  }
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
      // A weekday of the month, as an nth BYDAY or by BYSETPOS; the month's
      // last day.
      {"FREQ=MONTHLY;BYDAY=1MO", "first mon"},
      {"FREQ=MONTHLY;BYDAY=+3WE", "third wed"},
      {"FREQ=MONTHLY;BYDAY=-1FR", "last fri"},
      {"FREQ=MONTHLY;BYDAY=MO;BYSETPOS=1", "first mon"},
      {"FREQ=MONTHLY;BYSETPOS=-1;BYDAY=SU", "last sun"},
      {"FREQ=MONTHLY;BYMONTHDAY=-1", "last day"},
      {"FREQ=MONTHLY;BYDAY=5MO", nullptr},
      {"FREQ=MONTHLY;BYDAY=-2MO", nullptr},
      {"FREQ=MONTHLY;BYDAY=1MO,3MO", nullptr},
      {"FREQ=MONTHLY;BYDAY=MO,TU;BYSETPOS=1", nullptr},
      {"FREQ=MONTHLY;BYDAY=MO;BYSETPOS=5", nullptr},
      {"FREQ=WEEKLY;BYDAY=MO;BYSETPOS=1", nullptr},
      {"FREQ=YEARLY;BYDAY=1MO", nullptr},
      {"FREQ=MONTHLY;INTERVAL=2;BYDAY=1MO", nullptr},
      {"FREQ=MONTHLY;BYMONTHDAY=-2", nullptr},
      {"FREQ=MONTHLY;BYMONTHDAY=-1;BYDAY=FR", nullptr},
      {"FREQ=MONTHLY;BYMONTHDAY=-1;BYDAY=-1FR", nullptr},
      {"FREQ=MONTHLY;BYDAY=1MO;BYMONTHDAY=21", nullptr},
      {"FREQ=YEARLY;BYMONTHDAY=-1", nullptr},
      // A count, also with an end date (which RFC 5545 does not allow).
      {"FREQ=DAILY;COUNT=10", "daily 10 times"},
      {"FREQ=MONTHLY;BYDAY=1MO;COUNT=1", "first mon 1 time"},
      {"FREQ=DAILY;COUNT=5;UNTIL=20310731", "daily 5 times until 2031-07-31"},
      {"FREQ=DAILY;COUNT=1000", nullptr},
      {"FREQ=DAILY;COUNT=0", nullptr},
      // Times of a day: a part left out is the start's own hour or minute.
      {"FREQ=DAILY;BYHOUR=9,17", "daily at 09:30,17:30"},
      {"FREQ=DAILY;BYMINUTE=30,0", "daily at 07:00,07:30"},
      {"FREQ=DAILY;BYHOUR=7;BYMINUTE=30", "daily"},
      {"FREQ=WEEKLY;BYDAY=MO,TH;BYHOUR=18;BYMINUTE=30", "mon,thu at 18:30"},
      {"FREQ=DAILY;BYHOUR=0,1,2,3,4,5,6,7,8,9,10,11;BYMINUTE=0,30",
       "daily at 00:00,00:30,"
       "01:00,01:30,02:00,02:30,03:00,03:30,04:00,04:30,05:00,05:30,06:00,06:30,07:00,07:30,"
       "08:00,08:30,09:00,09:30,10:00,10:30,11:00,11:30"},
      {"FREQ=DAILY;BYHOUR=0,1,2,3,4,5,6,7,8,9,10,11,12;BYMINUTE=0,30", nullptr},
      {"FREQ=HOURLY;BYHOUR=9,10", nullptr},
      {"FREQ=DAILY;BYHOUR=24", nullptr},
      {"FREQ=DAILY;BYMINUTE=60", nullptr},
      {"FREQ=DAILY;BYHOUR=9,x", nullptr},
      {"FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", nullptr},
      {"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE", nullptr},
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
  EXPECT_EQ(ruleText("FREQ=WEEKLY;BYDAY=SU,WE", kMonday, kDay),
            std::optional<std::string>("mon,thu"));
  EXPECT_EQ(ruleText("FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR", kMonday, -kDay),
            std::optional<std::string>("mon,tue,wed,thu,sun"));
  EXPECT_EQ(ruleText("FREQ=WEEKLY;BYDAY=SA", kMonday, 2 * kDay),
            std::optional<std::string>("weekly"));
  // A weekday of the month, or its last day, moved to another date is no
  // such rule of this zone.
  EXPECT_EQ(ruleText("FREQ=MONTHLY;BYDAY=-1SU", kMonday, kDay), std::nullopt);
  EXPECT_EQ(ruleText("FREQ=MONTHLY;BYMONTHDAY=-1", kMonday, -kDay), std::nullopt);
  EXPECT_EQ(ruleText("FREQ=MONTHLY;BYDAY=1MO", kMonday, 120),
            std::optional<std::string>("first mon"));
}

TEST(IcalendarRules, TimesMoveWithTheClockThatLocalTimeGives) {
  // 07:30 here is 05:30 on the event's clock.
  EXPECT_EQ(ruleText("FREQ=DAILY;BYHOUR=8,20;BYMINUTE=0", kMonday, 120),
            std::optional<std::string>("daily at 10:00,22:00"));
  EXPECT_EQ(ruleText("FREQ=DAILY;BYHOUR=5,8;BYMINUTE=30", kMonday, 120),
            std::optional<std::string>("daily at 07:30,10:30"));
  // 23:00 there would be the next day here; 00:30 Monday there is Sunday
  // evening here (07:30 Monday here is 09:30 there).
  EXPECT_EQ(ruleText("FREQ=DAILY;BYHOUR=8,23;BYMINUTE=0", kMonday, 120), std::nullopt);
  EXPECT_EQ(ruleText("FREQ=DAILY;BYHOUR=0,9;BYMINUTE=30", kMonday, -120), std::nullopt);
  EXPECT_EQ(ruleText("FREQ=DAILY;BYHOUR=9,12;BYMINUTE=30", kMonday, -120),
            std::optional<std::string>("daily at 07:30,10:30"));
}
