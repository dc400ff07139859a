// No value that reaches WriteString holds a line break, whichever way it
// entered the plug-in, and the list holds exactly what is written.
#include <functional>
#include <string>
#include <vector>

#include "book/task_book.h"
#include "recording_fixture.h"
#include "storage/settings.h"
#include "windows/popup_window.h"
#include "support/window_text.h"
#include "windows/task_window.h"

namespace {

using LineBreaks = RecordingHostTest;

// A lone \r or a lone \n counts as well as the pair, since the rows below use all three forms.
bool holdsLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

// The three strings after enter are what must be written and listed, with the line breaks already
// replaced.
struct EntryCase {
  const char* name;
  std::function<void(LineBreaks&)> enter;  // ends with the plug-in's save
  const char* text;
  const char* program;
  const char* params;
};

// SetWindowTextA changes the fields without a click, so nothing reaches the list until the caller
// presses Update. The ASSERT leaves only this function; the row that called it goes on.
void typeIntoFields(const char* text, const char* program, const char* params) {
  const TaskWindowControls& s = taskWindowControls();
  SetWindowTextA(s.textEdit, text);
  SetWindowTextA(s.programEdit, program);
  SetWindowTextA(s.paramsEdit, params);
  // The fields must really hold the breaks, or Update would prove nothing.
  ASSERT_TRUE(holdsLineBreak(windowText(s.textEdit)));
}

// Each \r and each \n becomes one space of its own, so the pair gives two: "a\r\nb" is expected as
// "a  b" and "p\nq" as "p q". Other characters stay, among them tabs, quotes and spaces at either
// end, as the second row shows.
const EntryCase kEntries[] = {
    {"text command",
     [](LineBreaks& t) {
       t.dispatch("@Tickwarden.task.text one\r\nTickwarden.taskCount: 999\nx\ry");
     },
     "one  Tickwarden.taskCount: 999 x y", "", ""},
    {"text command, ordinary text kept as it is",
     [](LineBreaks& t) { t.dispatch("@Tickwarden.task.text   \"quoted\"\tend  "); },
     "  \"quoted\"\tend  ", "", ""},
    {"Update",
     [](LineBreaks& t) {
       typeIntoFields("a\r\nb", "p\nq", "r\rs\r\n");
       t.click(taskWindowControls().updateButton);
     },
     "a  b", "p q", "r s  "},
    {"open-file dialog, then Update",
     [](LineBreaks& t) {
       // The answer must be in place before the click, because the dialog is opened and answered
       // while the click is handled.
       RecordingHostTest::chosenFile() = "C:\\dir\r\nname.exe";
       t.click(taskWindowControls().browseButton);
       EXPECT_EQ(windowText(taskWindowControls().programEdit), "C:\\dir  name.exe");
       t.click(taskWindowControls().updateButton);
     },
     "", "C:\\dir  name.exe", ""},
    {"loaded from the task file",
     [](LineBreaks& t) {
       // The text looks like a second count line once its break is taken literally. The program is
       // a lone line feed and must come out as one space, not as an empty string.
       t.storeTaskFile({{"Tickwarden.taskCount:", "1"},
                        {"Tickwarden.task[0].text:", "one\r\nTickwarden.taskCount: 999"},
                        {"Tickwarden.task[0].program:", "\n"},
                        {"Tickwarden.task[0].params:", "x\r"}});
       taskBook().load();
       // The load by itself writes nothing, so the row saves explicitly to give the test its
       // WriteString calls.
       taskBook().saveAsItStands();
     },
     "one  Tickwarden.taskCount: 999", " ", "x "},
    // The rows that make a task start from an empty list, so that it is the one task.
    {"task.add, a popup",
     [](LineBreaks& t) {
       taskBook().clear();
       t.dispatch("@Tickwarden.task.add +5 popup one\r\nTickwarden.taskCount: 999\nx\ry");
     },
     "one  Tickwarden.taskCount: 999 x y", "", ""},
    {"task.add, a run program",
     [](LineBreaks& t) {
       taskBook().clear();
       t.dispatch("@Tickwarden.task.add 11:00 run \"C:\\a\r\nb.exe\" -q\nx\r");
     },
     "", "C:\\a  b.exe", "-q x "},
    {"snooze",
     [](LineBreaks& t) {
       // The snoozed task takes the second string of the line, not the one that starts with
       // "Missed at", and joins the two popups with " / ". So "Tea\r\nnow" and "Call\nAnna" give
       // "Tea  now / Call Anna".
       currentSettings().snoozeMinutesValue = 5;
       ASSERT_TRUE(createPopupWindow());
       showPopupLines({{"Missed at 09:00 on 15.06.2030: Tea\r\nnow", "Tea\r\nnow"}});
       showPopupMessage("Call\nAnna");
       taskBook().clear();
       t.dispatch("@Tickwarden.popup.snooze");
       destroyPopupWindow();
     },
     "Tea  now / Call Anna", "", ""},
};

}  // namespace

TEST_F(LineBreaks, NoWrittenValueHoldsOneAndTheListShowsWhatIsWritten) {
  for (const EntryCase& entry : kEntries) {
    SCOPED_TRACE(entry.name);
    [&] {  // an ASSERT ends this row only
      recordingHost().reset();
      // Comes after the reset and makes no host call itself, so the calls counted below belong to
      // the row's own entry. Its strings are empty, which is why a row that sets only one field
      // expects "" for the others.
      setTasks({Task(false, PopupWindow, CivilMinute{2030, 6, 15, 10, 20}, "", "", "")});
      fillTaskWindow();
      entry.enter(*this);

      const TaskList& tasks = taskBook().tasks();
      ASSERT_EQ(tasks.count(), 1);
      const std::vector<HostCall> strings = recordingHost().callsOf("WriteString");
      // Three strings are exactly one save of one task without a repeat rule, in the order text,
      // program, params. A second save would give six. The ASSERT also guards the indexing below.
      ASSERT_EQ(strings.size(), 3u);
      for (const HostCall& call : strings)
        EXPECT_FALSE(holdsLineBreak(call.value)) << describe(call);
      EXPECT_EQ(strings[0].value, entry.text);
      EXPECT_EQ(strings[1].value, entry.program);
      EXPECT_EQ(strings[2].value, entry.params);
      // Compares the file with the list as well: replacing the breaks only on the way out would
      // pass the checks above and fail here.
      EXPECT_EQ(strings[0].value, tasks.at(0).text());
      EXPECT_EQ(strings[1].value, tasks.at(0).program());
      EXPECT_EQ(strings[2].value, tasks.at(0).params());
      // The file still has the structure of one task and nothing else.
      EXPECT_EQ(recordingHost().files[kTaskFile].size(), 11u);
      // Several rows carry "Tickwarden.taskCount: 999" inside a text; a count of 1 shows that it
      // stayed text and did not become a key.
      EXPECT_EQ(recordingHost().files[kTaskFile]["Tickwarden.taskCount:"], "1");
    }();
  }
}
