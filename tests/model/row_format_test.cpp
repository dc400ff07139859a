#include <gtest/gtest.h>

#include <string>

#include "model/row_format.h"

TEST(RowFormat, PlaceholdersReplacedAtFirstOccurrenceInTableOrder) {
  struct Case {
    const char* format;
    Task task;
    const char* row;
  };
  const Task june(false, PopupWindow, 9, 7, 5, 6, 2000, "Call", "", "");
  const Case cases[] = {
      {"$d.$m.$y $h:$i $t", june, "05.06.2000 09:07 Call"},
      {"$t", Task(false, PopupWindow, 9, 7, 5, 6, 2000, "", "", ""), ""},
      {"", june, ""},
      {"Today", june, "Today"},
      {"$h:$h", june, "09:$h"},
      {"$i before $h", june, "07 before 09"},
      {"$t ($p)", Task(false, RunProgram, 9, 7, 5, 6, 2000, "pay $p now", "x.exe", ""),
       "pay x.exe now ($p)"},
      {"$t $h", Task(false, PopupWindow, 9, 7, 5, 6, 2000, "at $h", "", ""), "at $h 09"},
      {"$$h", june, "$09"},
      {"$a", Task(true, PopupWindow, 9, 7, 5, 6, 2000, "", "", ""), "active"},
      {"$a", june, "passive"},
      {"$y", Task(false, PopupWindow, 9, 7, 5, 6, 5, "", "", ""), "05"},
      {"$i", Task(false, PopupWindow, 9, -5, 5, 6, 2000, "", "", ""), "-5"},
      {"$H $T", june, "$H $T"},
      {"$p|$r|$y|$d", Task(false, RunProgram, 100, 0, 31, 12, 2100, "", "run.exe", "-q"),
       "run.exe|-q|2100|31"},
      {"[$h]", Task(false, PopupWindow, 100, 0, 1, 1, 2000, "", "", ""), "[100]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(formatRow(c.format, c.task), c.row);
  }
}

TEST(RowFormat, ReplaceFirstChangesOnlyTheFirstMatch) {
  struct Case {
    const char* target;
    const char* pattern;
    const char* replacement;
    const char* result;
  };
  const Case cases[] = {
      {"a$ha$h", "$h", "XYZ", "aXYZa$h"},
      {"none", "$h", "X", "none"},
      {"$h", "$h", "", ""},
      {"", "$h", "X", ""},
      {"$", "$h", "X", "$"},
      {"end $h", "$h", "$h$h", "end $h$h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    std::string target = c.target;
    replaceFirst(target, c.pattern, c.replacement);
    EXPECT_EQ(target, c.result);
  }
}
