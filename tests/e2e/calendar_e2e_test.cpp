/*
 * Drives the plug-in in a host process and takes two tasks on a round trip through a calendar
 * file: add, export, compare the text line by line, import, compare the saved tasks. The steps
 * build on each other: the import reads the file that the export wrote, and the final count of
 * four includes the two tasks added at the start.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "e2e/host_process.h"
#include "support/file_bytes.h"

namespace {

// The file's lines; a line that does not end in CRLF fails the test.
std::vector<std::string> crlfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    const size_t end = bytes.find("\r\n", pos);
    EXPECT_NE(end, std::string::npos) << "every line ends in CRLF";
    // EXPECT_NE records the failure but does not stop the loop. Without the break, npos + 2 would
    // wrap to 1 and the scan would start over without end.
    if (end == std::string::npos)
      break;
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// Local time without a zone suffix, its seconds written as 00 whatever t holds: 2031-12-24 18:00
// gives 20311224T180000.
std::string floatingTime(const SYSTEMTIME& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04u%02u%02uT%02u%02u00", t.wYear, t.wMonth, t.wDay, t.wHour,
                t.wMinute);
  return text;
}

// A text shorter than start gives false, since compare cuts the range to what is there.
bool startsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// Waits for a visible dialog titled Tickwarden. Gives null when the time runs out, so callers must
// check the handle before using it.
HWND waitForBox(const HostProcess& host) {
  HWND found = nullptr;
  pollUntil(
      [&] {
        for (HWND box : host.windows("#32770", "Tickwarden"))
          if (IsWindowVisible(box))
            found = box;
        return found != nullptr;
      },
      kHostAnswerMs, kPollMs);
  return found;
}

TEST(CalendarEndToEnd, AnExportReadsRightAsTextAndAnImportOfItAddsTheSameTasks) {
  HostProcess host("calendar");
  ASSERT_TRUE(host.start());
  SYSTEMTIME daily{};
  // The start is relative, so the expected DTSTART comes from the time handed back in daily. The
  // comma and semicolon in the name make the export escape them.
  ASSERT_TRUE(addTask(host, "+90 daily popup Water the plants, all of them; twice",
                      "Water the plants, all of them; twice", 1, daily));
  const std::string program = "C:\\Program Files\\Backup\\b.exe";
  SYSTEMTIME backup{};
  ASSERT_TRUE(addTask(host, "2031-12-24 18:00 run \"" + program + "\" -q now", program, 2, backup));

  // A relative path is the plug-in folder's; the rest of the command is the name.
  const std::string file = host.pluginFolder() + "calendar export.ics";
  ASSERT_EQ(0u, host.exec("@Tickwarden.task.export calendar export.ics"));
  ASSERT_TRUE(
      pollUntil([&] { return fileBytesOrMissing(file) != kMissingFile; }, kHostAnswerMs, kPollMs));
  EXPECT_TRUE(host.windows("#32770", "Tickwarden").empty()) << "an export that went well is quiet";

  const std::vector<std::string> lines = crlfLines(fileBytesOrMissing(file));
  // UID and DTSTAMP change with each export: their shape is checked.
  const std::vector<std::string> expected = {
      "BEGIN:VCALENDAR",
      "VERSION:2.0",
      "PRODID:-//Tickwarden//Tickwarden tasks//EN",
      "BEGIN:VEVENT",
      "UID:",
      "DTSTAMP:",
      "DTSTART:" + floatingTime(daily),
      "SUMMARY:Water the plants\\, all of them\\; twice",
      "RRULE:FREQ=DAILY",
      "X-TICKWARDEN-TYPE:popup",
      "X-TICKWARDEN-ACTIVE:TRUE",
      "X-TICKWARDEN-REPEAT:daily",
      "END:VEVENT",
      "BEGIN:VEVENT",
      "UID:",
      "DTSTAMP:",
      "DTSTART:20311224T180000",
      "SUMMARY:\"C:\\\\Program Files\\\\Backup\\\\b.exe\" -q now",
      "X-TICKWARDEN-TYPE:run",
      "X-TICKWARDEN-ACTIVE:TRUE",
      "X-TICKWARDEN-PROGRAM:C:\\\\Program Files\\\\Backup\\\\b.exe",
      "X-TICKWARDEN-PARAMS:-q now",
      "END:VEVENT",
      "END:VCALENDAR",
  };
  // Must stop the test on a mismatch, because the loop indexes expected by the line number of the
  // export.
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    // iCalendar limits a line to 75 octets without its line break.
    EXPECT_LE(lines[i].size(), 75u);
    // A bare "UID:" or "DTSTAMP:" in expected marks a line checked by shape. The stamp's 24
    // characters are 8 for the name and colon, 8 for the date, T, 6 for the time and Z.
    if (expected[i] == "UID:")
      EXPECT_TRUE(startsWith(lines[i], "UID:") &&
                  lines[i].find("@tickwarden") != std::string::npos);
    else if (expected[i] == "DTSTAMP:")
      EXPECT_TRUE(startsWith(lines[i], "DTSTAMP:") && lines[i].size() == 24 &&
                  lines[i].back() == 'Z');
    else
      EXPECT_EQ(lines[i], expected[i]);
  }

  ASSERT_EQ(0u, host.exec("@Tickwarden.task.import calendar export.ics"));
  const HWND box = waitForBox(host);
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(windowText(GetDlgItem(box, 0xFFFF)),
            "From the calendar " + file +
                ": 2 tasks added, 0 events left out.\n"
                "Of the tasks added, 1 runs a program: it was added inactive; check it and make "
                "it active.");
  SendMessageA(box, WM_COMMAND, IDOK, 0);
  const std::string tasks = host.taskFile();
  // Two originals plus two imports: importing a task equal to an existing one adds another and
  // replaces nothing.
  ASSERT_TRUE(waitForTaskFile([&] { return savedTaskCount(tasks) == 4; }, kHostAnswerMs));
  // Ordered: each imported task beside the one it was exported from, the
  // run task imported inactive after its active original.
  for (int i = 0; i < 4; i += 2) {
    const SavedTask a = savedTask(tasks, i);
    const SavedTask b = savedTask(tasks, i + 1);
    SCOPED_TRACE(a.text + a.program);
    EXPECT_TRUE(a.active);
    // Pair 0 is the popup task, whose import stays active; pair 2 is the run task, whose import
    // must be inactive.
    EXPECT_EQ(b.active, i == 0);
    EXPECT_EQ(a.type, b.type);
    EXPECT_TRUE(isAt(a, i == 0 ? daily : backup) && isAt(b, i == 0 ? daily : backup));
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.program, b.program);
    EXPECT_EQ(a.params, b.params);
    EXPECT_EQ(a.repeat, b.repeat);
  }
  EXPECT_EQ(0u, host.close());
}

}  // namespace
