/*
 * Checks what running a task's action asks of Windows and what text it gives back. The tests go
 * through performTaskAction or call the exit, suspend and privilege functions directly, while the
 * fake world answers from preset results and records the calls as lines of text. Comparing the
 * whole list shows the order and that nothing extra was called. An empty answer means that there
 * is nothing to tell; a failure comes back as text, and showActionFailures turns such texts into
 * boxes. Table tests replace the fake world for each row, because recorded calls and preset
 * results would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin_environment.h"
#include "windows/popup_window.h"
#include "system_error_text.h"
#include "schedule/task_actions.h"
#include "schedule_fixture.h"
#include "support/error_box.h"
#include "support/plugin_fixture.h"
#include "support/window_text.h"

namespace {

using TaskActions = PluginTest;
using Calls = std::vector<std::string>;

// The recorded access is the number of both rights combined: 0x20 to adjust privileges and 0x8 to
// query, so 40.
const std::string kOpenToken =
    "open token own access " + std::to_string(TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY);
const std::string kLookup = "lookup (local) SeShutdownPrivilege";
const std::string kAdjust = "adjust token previous";
const std::string kClose = "close token";
const std::string kSuspend = "power suspend 1 force 0";

// The task's action as the check runs it when the task falls due.
std::string actOnTime(const Task& task) {
  // Passing the task's own minute as the time of the run makes the action punctual, so nothing in
  // these tests depends on lateness.
  return performTaskAction(task, task.when());
}

// The type is a plain int here so that tests can also pass numbers that name no action, such as -1
// or 300.
Task taskOfType(int type) {
  return Task(true, static_cast<int16_t>(type), CivilMinute{2000, 6, 15, 9, 30}, "Hello",
              "C:\\tools\\app.exe", "");
}

TEST_F(TaskActions, ExitTypesPassTheirFlagsAloneAndLeaveTheTokenWhenAccepted) {
  // The numbers that ExitWindowsEx takes: 0 logs off, 2 restarts, 8 powers
  // off; no force flag (4) is ever added.
  struct Case {
    int type;
    const char* call;
  };
  const Case cases[] = {
      {Logoff, "exit 0 reason 0"}, {Restart, "exit 2 reason 0"}, {Shutdown, "exit 8 reason 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type);
    fakeWorld() = FakeWorld();
    actOnTime(taskOfType(c.type));
    // A single call in the list proves that an exit accepted at the first try never touches the
    // process token.
    EXPECT_EQ(fakeWorld().calls, Calls{c.call});
  }
}

TEST_F(TaskActions, RefusedExitEnablesThePrivilegeAndRetriesOnce) {
  // One result for each try: the first refusal leads to the privilege steps, the second is final.
  // The token is closed before the retry, and a third attempt would show up as an extra line.
  fakeWorld().exitResults = {FALSE, FALSE};
  EXPECT_FALSE(requestExitWindows(EWX_POWEROFF));
  const Calls expected = {"exit 8 reason 0", kOpenToken, kLookup,
                          kAdjust,           kClose,     "exit 8 reason 0"};
  EXPECT_EQ(fakeWorld().calls, expected);

  // The state handed to the adjustment: one privilege, switched on. A wrong attribute would leave
  // the call list unchanged, so it is checked here.
  const TOKEN_PRIVILEGES& state = fakeWorld().lastAdjustedState;
  EXPECT_EQ(state.PrivilegeCount, 1u);
  EXPECT_EQ(state.Privileges[0].Luid.LowPart, 19u);
  EXPECT_EQ(state.Privileges[0].Attributes, static_cast<DWORD>(SE_PRIVILEGE_ENABLED));

  fakeWorld() = FakeWorld();
  // The answer of the retry is the one returned, so a first refusal does not count once the second
  // try is granted.
  fakeWorld().exitResults = {FALSE, TRUE};
  EXPECT_TRUE(requestExitWindows(EWX_REBOOT));
  EXPECT_EQ(fakeWorld().calls.back(), "exit 2 reason 0");
}

// Each failing step of enabling the privilege: no retry, and the token is
// closed whenever it was opened.
TEST_F(TaskActions, FailedPrivilegeStepsStopTheRetryAndCloseTheToken) {
  struct Case {
    BOOL open, lookup, adjust;
    Calls privilegeCalls;
  };
  // Each row lets one step fail, and its list ends there, apart from the close. When opening
  // itself fails there is no token to close, so the first row has no close line.
  const Case cases[] = {
      {FALSE, TRUE, TRUE, {kOpenToken}},
      {TRUE, FALSE, TRUE, {kOpenToken, kLookup, kClose}},
      {TRUE, TRUE, FALSE, {kOpenToken, kLookup, kAdjust, kClose}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "open " << c.open << ", lookup " << c.lookup << ", adjust " << c.adjust);
    fakeWorld() = FakeWorld();
    FakeWorld& w = fakeWorld();
    w.openTokenResult = c.open;
    w.lookupResult = c.lookup;
    w.adjustResult = c.adjust;
    // Just one exit result is prepared, because a failed privilege step must end the request
    // without a second try.
    w.exitResults = {FALSE};
    EXPECT_FALSE(requestExitWindows(EWX_LOGOFF));
    Calls expected = {"exit 0 reason 0"};
    expected.insert(expected.end(), c.privilegeCalls.begin(), c.privilegeCalls.end());
    EXPECT_EQ(w.calls, expected);

    // A suspend needs the privilege first and is not tried without it.
    w.calls.clear();
    EXPECT_FALSE(suspendSystem());
    EXPECT_EQ(w.calls, c.privilegeCalls);
  }
}

// The privilege's answer names the step that failed by the error it left;
// AdjustTokenPrivileges' TRUE with ERROR_NOT_ALL_ASSIGNED enabled nothing.
TEST_F(TaskActions, ThePrivilegeIsEnabledOnlyWhenTheAdjustmentAssignedIt) {
  // The adjustment can return TRUE and still assign nothing, so its error has to be looked at as
  // well as its result. The second row covers this: all three steps succeed, but
  // ERROR_NOT_ALL_ASSIGNED makes the answer a refusal.
  struct Case {
    BOOL open, lookup, adjust;
    DWORD adjustError;
    bool granted;
    DWORD error;
  };
  const Case cases[] = {
      {TRUE, TRUE, TRUE, ERROR_SUCCESS, true, ERROR_SUCCESS},
      {TRUE, TRUE, TRUE, ERROR_NOT_ALL_ASSIGNED, false, ERROR_NOT_ALL_ASSIGNED},
      {TRUE, TRUE, FALSE, ERROR_INVALID_HANDLE, false, ERROR_INVALID_HANDLE},
      {TRUE, FALSE, TRUE, ERROR_SUCCESS, false, ERROR_NO_SUCH_PRIVILEGE},
      {FALSE, TRUE, TRUE, ERROR_SUCCESS, false, ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "open " << c.open << ", lookup " << c.lookup << ", adjust "
                                      << c.adjust << " error " << c.adjustError);
    fakeWorld() = FakeWorld();
    FakeWorld& w = fakeWorld();
    w.openTokenResult = c.open;
    w.lookupResult = c.lookup;
    w.adjustResult = c.adjust;
    w.adjustError = c.adjustError;
    const SystemAnswer answer = enableShutdownPrivilege();
    EXPECT_EQ(answer.granted, c.granted);
    // The token is closed after the failing step, yet the answer has to carry that step's error
    // and not whatever the close leaves behind.
    EXPECT_EQ(answer.error, c.error);
    // Looks at the last call alone: the close if the token was opened, otherwise the attempt to
    // open it.
    EXPECT_EQ(w.calls.back(), c.open ? kClose : kOpenToken) << "the token is closed once opened";
  }
}

// A logoff, restart, shutdown or suspend that the system refused is told like
// a program that did not start: the text of one box, naming the action and
// the reason that the refusing call left.
TEST_F(TaskActions, ARefusedSystemActionIsToldWithTheActionAndTheSystemsReason) {
  struct Case {
    const char* name;
    int type;
    // Results and errors are matched by position, one entry for each try of the exit call. Suspend
    // rows leave both empty, since powerResult decides there.
    std::vector<BOOL> exitResults;
    std::vector<DWORD> exitErrors;
    DWORD adjustError;
    BOOL power;
    Calls calls;
    const char* action;  // null: granted, nothing to tell
    DWORD reason;
  };
  const Calls privilege = {kOpenToken, kLookup, kAdjust, kClose};
  // Builds the expected calls of an exit that was refused at first: the exit, the four privilege
  // steps and, if it was retried, the same exit again. That makes six lines with a retry and five
  // without.
  const auto exitThenPrivilege = [&privilege](const char* exit, bool retried) {
    Calls calls{exit};
    calls.insert(calls.end(), privilege.begin(), privilege.end());
    if (retried)
      calls.push_back(exit);
    return calls;
  };
  const Calls suspendCalls = {kOpenToken, kLookup, kAdjust, kClose, kSuspend};
  // The reason told is that of the last call that really asked for the action. A retried logoff
  // reports its second error. A restart without the privilege is not retried, so it reports the
  // first refusal and not the adjustment's ERROR_NOT_ALL_ASSIGNED. A suspend enables the privilege
  // before it asks, so without it the adjustment's error is the only reason there is.
  const Case cases[] = {
      {"logoff refused twice: the second try's reason",
       Logoff,
       {FALSE, FALSE},
       {ERROR_PRIVILEGE_NOT_HELD, ERROR_SHUTDOWN_IN_PROGRESS},
       ERROR_SUCCESS,
       TRUE,
       exitThenPrivilege("exit 0 reason 0", true),
       "logoff",
       ERROR_SHUTDOWN_IN_PROGRESS},
      {"restart refused, privilege not held: no retry, the first reason",
       Restart,
       {FALSE},
       {ERROR_PRIVILEGE_NOT_HELD},
       ERROR_NOT_ALL_ASSIGNED,
       TRUE,
       exitThenPrivilege("exit 2 reason 0", false),
       "restart",
       ERROR_PRIVILEGE_NOT_HELD},
      {"shutdown refused twice",
       Shutdown,
       {FALSE, FALSE},
       {ERROR_PRIVILEGE_NOT_HELD, ERROR_CANCELLED},
       ERROR_SUCCESS,
       TRUE,
       exitThenPrivilege("exit 8 reason 0", true),
       "shutdown",
       ERROR_CANCELLED},
      {"shutdown granted at the retry",
       Shutdown,
       {FALSE, TRUE},
       {},
       ERROR_SUCCESS,
       TRUE,
       exitThenPrivilege("exit 8 reason 0", true),
       nullptr,
       0},
      {"suspend refused",
       Suspend,
       {},
       {},
       ERROR_SUCCESS,
       FALSE,
       suspendCalls,
       "suspend",
       ERROR_ACCESS_DENIED},
      {"suspend without the privilege: not asked",
       Suspend,
       {},
       {},
       ERROR_NOT_ALL_ASSIGNED,
       TRUE,
       privilege,
       "suspend",
       ERROR_NOT_ALL_ASSIGNED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakeWorld() = FakeWorld();
    FakeWorld& w = fakeWorld();
    w.exitResults = c.exitResults;
    w.exitErrors = c.exitErrors;
    w.adjustError = c.adjustError;
    w.powerResult = c.power;
    const std::string told = actOnTime(taskOfType(c.type));
    // Compared even for granted actions: the shutdown that succeeds at the retry must still show
    // both tries, although it has nothing to tell.
    EXPECT_EQ(w.calls, c.calls);
    if (c.action)
      EXPECT_EQ(told, "The system refused the task's " + std::string(c.action) + ": " +
                          systemErrorText(c.reason) + ".");
    else
      EXPECT_EQ(told, "");
    EXPECT_TRUE(w.messageBoxes.empty()) << "the caller shows the box";
  }
}

// The reason in the system's words, on one line and set into a sentence, and
// the code, which also stands alone for a code that the system has no words
// for.
TEST(SystemErrorText, IsTheSystemsMessageAndTheCode) {
  for (DWORD code : {DWORD{ERROR_ACCESS_DENIED}, DWORD{ERROR_NOT_ALL_ASSIGNED},
                     DWORD{ERROR_PRIVILEGE_NOT_HELD}}) {
    SCOPED_TRACE(code);
    char raw[1024] = {};
    // The expected words are fetched from the system at run time, so the test holds in whatever
    // language Windows answers.
    ASSERT_NE(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             code, 0, raw, sizeof raw, nullptr),
              0u);
    const std::string text = systemErrorText(code);
    const std::string suffix = " (error " + std::to_string(code) + ")";
    // More than one character has to remain in front of the suffix; otherwise the checks of the
    // message below would say little.
    ASSERT_GT(text.size(), suffix.size() + 1);
    EXPECT_EQ(text.substr(text.size() - suffix.size()), suffix);
    const std::string message = text.substr(0, text.size() - suffix.size());
    // rfind with position 0 tests for a prefix: the text must be the start of the system's own
    // message, cut before its final full stop and line break.
    EXPECT_EQ(std::string(raw).rfind(message, 0), 0u) << "the system's words: " << raw;
    EXPECT_NE(message.back(), '.');
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
  }
  // A code of an application's own (bit 29) has no message in the system's table.
  EXPECT_EQ(systemErrorText(0x20000001), "error 536870913");
  // Success is no reason for a refusal, so code 0 gets a sentence of its own instead of the
  // system's text for success.
  EXPECT_EQ(systemErrorText(ERROR_SUCCESS), "the system gave no reason");
}

TEST_F(TaskActions, SuspendEnablesThePrivilegeThenAsksOnceWithoutForce) {
  FakeWorld& w = fakeWorld();
  actOnTime(taskOfType(Suspend));
  const Calls expected = {kOpenToken, kLookup, kAdjust, kClose, kSuspend};
  EXPECT_EQ(w.calls, expected);

  w.calls.clear();
  // A refused suspend gives the same five calls as a granted one. Unlike an exit it is not tried
  // again, as the privilege was already enabled before the first request.
  w.powerResult = FALSE;
  EXPECT_FALSE(suspendSystem());
  EXPECT_EQ(w.calls, expected);
}

TEST_F(TaskActions, RunProgramOpensTheProgramWithItsParameters) {
  struct Case {
    const char* params;
    const char* shownParams;
  };
  // The recorder puts quotes around the parameters without escaping those inside. The second row
  // therefore shows that the text reaches the launch with its own quotes unchanged.
  const Case cases[] = {{"", "\"\""}, {"--quiet \"a b\"", "\"--quiet \"a b\"\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    fakeWorld() = FakeWorld();
    Task task = taskOfType(RunProgram);
    task.setParams(c.params);
    actOnTime(task);
    EXPECT_EQ(fakeWorld().calls,
              Calls{std::string("shell no-owner \"open\" \"C:\\tools\\app.exe\" ") + c.shownParams +
                    " null show " + std::to_string(SW_SHOWNORMAL)});
  }
}

// ShellExecute's value tells whether the program started: above 32 it did,
// and nothing is to be said; 32 or less names why it did not.
TEST_F(TaskActions, ARunProgramThatDidNotStartIsToldWithTheProgramAndTheReason) {
  struct Case {
    int code;
    const char* reason;  // null: the program started
  };
  // The value 33 is the lowest that means a started program. The value 17 has no wording of its
  // own and falls back to the bare number, so an unlisted code is still reported.
  const Case cases[] = {
      {33, nullptr},
      {42, nullptr},
      {ERROR_FILE_NOT_FOUND, "the file was not found"},
      {ERROR_PATH_NOT_FOUND, "the path was not found"},
      {SE_ERR_ACCESSDENIED, "access to the file was denied"},
      {SE_ERR_NOASSOC, "no program is associated with this kind of file"},
      {ERROR_BAD_FORMAT, "the file is not a program that Windows can run"},
      {0, "the system is out of memory or resources"},
      {SE_ERR_DLLNOTFOUND, "a library that it needs was not found"},
      {17, "error 17"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    fakeWorld() = FakeWorld();
    answerLaunchesWith(c.code);
    const std::string told = actOnTime(taskOfType(RunProgram));
    // A failed start is not tried again: one launch is recorded whatever the code.
    EXPECT_EQ(fakeWorld().launches.size(), 1u);
    if (c.reason)
      EXPECT_EQ(told, "The task's program did not start: " + std::string(c.reason) +
                          ".\n\nC:\\tools\\app.exe");
    else
      EXPECT_EQ(told, "");
    EXPECT_TRUE(fakeWorld().messageBoxes.empty()) << "the caller shows the box";
  }
  // Without a program there is no program to name.
  Task task = taskOfType(RunProgram);
  // With an empty program the text says so and ignores the launch code, although ERROR_BAD_FORMAT
  // would have wording of its own.
  task.setProgram("");
  answerLaunchesWith(ERROR_BAD_FORMAT);
  EXPECT_EQ(actOnTime(task), "The task's program did not start: the task names no program.");
  // Only a launch can fail in this way.
  for (int type : {int{Logoff}, int{Suspend}, 9}) {
    EXPECT_EQ(actOnTime(taskOfType(type)), "") << "type " << type;
  }
}

TEST_F(TaskActions, EachFailureIsOneErrorBoxOfTheHostWindow) {
  // The desktop window serves as a host window that exists, so the boxes can be checked for their
  // owner.
  environment().hostWindow = GetDesktopWindow();
  showActionFailures({"first", "second"});
  // A reference to the live list, so the last check also sees any box that the empty call would
  // add.
  const std::vector<MessageBoxCall>& boxes = fakeWorld().messageBoxes;
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(isErrorBox(boxes[0], "Tickwarden", GetDesktopWindow(), "first"));
  EXPECT_TRUE(isErrorBox(boxes[1], "Tickwarden", GetDesktopWindow(), "second"));
  showActionFailures({});
  EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(TaskActions, UnknownTypesDoNothing) {
  for (int type : {-1, 6, 7, 300}) {
    fakeWorld() = FakeWorld();
    actOnTime(taskOfType(type));
    // Covers numbers below and above the known types. An empty list means that none of them falls
    // through to an exit, a suspend or a launch.
    EXPECT_TRUE(fakeWorld().calls.empty()) << "type " << type;
  }
}

TEST_F(TaskActions, PopupTaskShowsItsTextInThePopupWindow) {
  environment().moduleInstance = GetModuleHandleA(nullptr);
  ASSERT_TRUE(createPopupWindow());
  const PopupWindowState& popup = popupWindowState();
  // The empty text comes second on purpose: it has to replace the words left in the edit by the
  // first round.
  for (const char* text : {"Call the dentist", ""}) {
    SCOPED_TRACE(text);
    // Hidden again before each round, so that being visible afterwards is the work of this action
    // and not left over from the one before.
    ShowWindow(popup.window, SW_HIDE);
    Task task = taskOfType(PopupWindow);
    task.setText(text);
    actOnTime(task);
    EXPECT_TRUE(IsWindowVisible(popup.window));
    EXPECT_EQ(windowText(popup.messageEdit), text);
  }
  // A popup asks nothing of the faked system calls, so the record stays empty through both rounds.
  EXPECT_TRUE(fakeWorld().calls.empty());
  destroyPopupWindow();
}

}  // namespace
