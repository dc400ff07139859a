/*
 * Checks how a task is turned into a row of text from a format with placeholders. formatRow
 * replaces each placeholder once, in a fixed order, and works on the text as already changed, so
 * words put in from the task can themselves be hit by a later placeholder. replaceFirst, the
 * single step of such a replacement, is tested on its own below.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/row_format.h"

TEST(RowFormat, PlaceholdersReplacedAtFirstOccurrenceInTableOrder) {
  struct Case {
    const char* format;
    Task task;
    const char* row;
  };
  const Task june(false, PopupWindow, CivilMinute{2000, 6, 5, 9, 7}, "Call", "", "");
  // In "$t $h" the hour is filled in before the text, so the $h inside "at $h" survives. $p comes
  // after $t, so it hits the $p that the text brought in.
  const Case cases[] = {
      {"$d.$m.$y $h:$i $t", june, "05.06.2000 09:07 Call"},
      {"$t", Task(false, PopupWindow, CivilMinute{2000, 6, 5, 9, 7}, "", "", ""), ""},
      {"", june, ""},
      {"Today", june, "Today"},
      {"$h:$h", june, "09:$h"},
      {"$i before $h", june, "07 before 09"},
      {"$t ($p)", Task(false, RunProgram, CivilMinute{2000, 6, 5, 9, 7}, "pay $p now", "x.exe", ""),
       "pay x.exe now ($p)"},
      {"$t $h", Task(false, PopupWindow, CivilMinute{2000, 6, 5, 9, 7}, "at $h", "", ""),
       "at $h 09"},
      {"$$h", june, "$09"},
      {"$a", Task(true, PopupWindow, CivilMinute{2000, 6, 5, 9, 7}, "", "", ""), "active"},
      {"$a", june, "passive"},
      {"$y", Task(false, PopupWindow, CivilMinute{5, 6, 5, 9, 7}, "", "", ""), "05"},
      {"$i", Task(false, PopupWindow, CivilMinute{2000, 6, 5, 9, -5}, "", "", ""), "-5"},
      {"$H $T", june, "$H $T"},
      {"$p|$r|$y|$d",
       Task(false, RunProgram, CivilMinute{2100, 12, 31, 100, 0}, "", "run.exe", "-q"),
       "run.exe|-q|2100|31"},
      {"[$h]", Task(false, PopupWindow, CivilMinute{2000, 1, 1, 100, 0}, "", "", ""), "[100]"},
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
  // The replacement is not searched again: "$h" replaced by "$h$h" stays at two.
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
