// Thousands of random broadcasts, clicks, wheel turns, reconfigures, moves of
// the clock and clicks on the popup's buttons against the real windows.
// Replay a failure with TICKWARDEN_STORM_SEED=<seed>; TICKWARDEN_STORM_EVENTS
// sets the length of the storm.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <deque>
#include <string>

#include "book/task_book.h"
#include "commands/command_names.h"
#include "host_api.h"
#include "plugin_environment.h"
#include "model/civil_time.h"
#include "robustness/minute_actions.h"
#include "robustness/plugin_run.h"
#include "robustness/storm_input.h"
#include "robustness/task_file_check.h"
#include "robustness/window_reach.h"
#include "schedule/minute_scheduler.h"
#include "storage/settings.h"
#include "storage/task_history.h"
#include "support/gdi_count.h"
#include "support/screenshot.h"
#include "ui/drawing_resources.h"
#include "windows/list_window_state.h"
#include "windows/popup_window.h"
#include "windows/task_window.h"

namespace {

constexpr int64_t kMinuteMs = 60 * 1000;

// The value that the task file holds for the field, as the storm reads the
// task: a field that it does not know yet makes every comparison fail.
std::string storedValue(const Task& task, const std::string& field) {
  if (field == "active")
    return task.active() ? "true" : "false";
  if (field == "type")
    return std::to_string(task.type());
  if (field == "text")
    return task.text();
  if (field == "minute")
    return std::to_string(task.minute());
  if (field == "hour")
    return std::to_string(task.hour());
  if (field == "day")
    return std::to_string(task.day());
  if (field == "month")
    return std::to_string(task.month());
  if (field == "year")
    return std::to_string(task.year());
  if (field == "program")
    return task.program();
  if (field == "params")
    return task.params();
  if (field == "repeat")
    return task.repeat();
  return "(a field that the storm does not know)";
}

// Live GDI objects, less the cached images and the see-through brush, which
// exist or not by what was painted last and by the settings: what remains
// must not grow.
int steadyGdiObjects() {
  const int optional = static_cast<bool>(listWindowState().image) +
                       static_cast<bool>(popupWindowState().image) +
                       static_cast<bool>(taskWindowControls().image) +
                       static_cast<bool>(drawingResources().seeThroughBrush);
  return liveGdiObjects() - optional;
}

bool holdsLineBreak(const char* text) {
  for (; *text; ++text)
    if (*text == '\r' || *text == '\n')
      return true;
  return false;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The boxes that a broadcast may show: the question of "delall", the about
// box, and the error box of an add, repeat, snooze or select command that cannot be
// read, which quotes the command. Nothing else shows a box in the storm.
bool boxAllowed(const MessageBoxCall& box) {
  if (box.caption == "Question" || box.caption == "About")
    return true;
  return box.caption == "Tickwarden" &&
         (box.text.find("\n\n@Tickwarden.task.add") != std::string::npos ||
          box.text.find("\n\n@Tickwarden.task.repeat") != std::string::npos ||
          box.text.find("\n\n@Tickwarden.popup.snooze") != std::string::npos ||
          box.text.find("\n\n@Tickwarden.task.select") != std::string::npos);
}

enum EventKind { kCommand, kClick, kWheel, kReconfigure, kClock, kPopupButton, kEventKinds };
const char* const kEventNames[kEventKinds] = {"commands",     "clicks", "wheel",
                                              "reconfigures", "clock",  "popup buttons"};

struct StormFigures {
  // Seconds spent in each kind of event, its checks included.
  std::array<double, kEventKinds> seconds{};
  int commands = 0;
  int nullCommands = 0;
  int mostTasks = 0;
  int clockMoves = 0;
  int checks = 0;
  int due = 0;
  int repeating = 0;
  int missedRule = 0;
  int overdue = 0;
  ActionCounts actions;
  int okClicks = 0;
  int snoozeClicks = 0;
};

class StormTest : public PluginRunTest {
 protected:
  // The task file on disk says what the list holds, and nothing broke.
  testing::AssertionResult consistent() {
    if (!flushWrites())
      return testing::AssertionFailure() << "a pending write failed";
    const TaskList& tasks = taskBook().tasks();
    if (!IsWindow(listWindowHandle()))
      return testing::AssertionFailure() << "the list window is gone";
    const std::string lost = unreachableWindows();
    if (!lost.empty())
      return testing::AssertionFailure() << lost;
    for (int i = 0; i < tasks.count(); ++i) {
      const Task& task = tasks.at(i);
      if (holdsLineBreak(task.text()) || holdsLineBreak(task.program()) ||
          holdsLineBreak(task.params()) || holdsLineBreak(task.repeat()))
        return testing::AssertionFailure()
               << "task " << i << " holds a line break: " << printable(task.text());
    }
    const std::string settings = fileBytesOrMissing(pathOf("Tickwarden.rc"));
    std::vector<std::string> settingsLines;
    const std::string settingsProblem =
        settings == kMissingFile ? "" : splitLines(settings, settingsLines);
    if (!settingsProblem.empty())
      return testing::AssertionFailure() << "settings file: " << settingsProblem;
    const std::string file = pathOf("Tickwarden.tsx");
    if (!fileExists(file)) {
      if (tasks.count() == 0)
        return testing::AssertionSuccess();
      return testing::AssertionFailure() << tasks.count() << " tasks and no task file";
    }
    const TaskFileContent content = parseTaskFile(fileBytesOrMissing(file));
    if (!content.problem.empty())
      return testing::AssertionFailure() << "task file: " << content.problem;
    if (content.count != tasks.count())
      return testing::AssertionFailure()
             << "the file counts " << content.count << ", the list holds " << tasks.count();
    for (int i = 0; i < tasks.count(); ++i) {
      for (int f = 0; f < kTaskFieldCount; ++f) {
        const std::string inList = storedValue(tasks.at(i), kTaskFields[f].name);
        if (content.tasks[static_cast<size_t>(i)].values[f] != inList)
          return testing::AssertionFailure()
                 << "task " << i << " " << kTaskFields[f].name << ": the file holds "
                 << printable(content.tasks[static_cast<size_t>(i)].values[f]) << ", the list "
                 << printable(inList);
      }
    }
    return testing::AssertionSuccess();
  }

  std::string recentEvents() const {
    std::string out;
    for (const std::string& event : recent_)
      out += "\n  " + event;
    return out;
  }

  void note(std::string event) {
    recent_.push_back(std::move(event));
    if (recent_.size() > 8)
      recent_.pop_front();
  }

  void sendCommand(StormInput& input) {
    ++figures_.commands;
    const HWND list = listWindowHandle();
    if (input.chance(1)) {
      ++figures_.nullCommands;
      note("null command");
      SendMessageA(list, kHostMsgBroadcast, 0, 0);
      return;
    }
    const std::string command = input.command();
    note("command " + printable(command));
    SendMessageA(list, kHostMsgBroadcast, 0, reinterpret_cast<LPARAM>(command.c_str()));
  }

  void clickList(StormInput& input, bool twice) {
    const HWND list = listWindowHandle();
    RECT client{};
    GetClientRect(list, &client);
    const int x = input.between(-10, client.right + 10);
    const int y = input.between(-10, client.bottom + 10);
    note(std::string(twice ? "double-click" : "click") + " at " + std::to_string(x) + "," +
         std::to_string(y));
    SendMessageA(list, twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    if (!twice)
      SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }

  void turnWheel(StormInput& input) {
    const WPARAM wheelSteps[] = {120, 0xFF88, 1, 0xFFFF, 0x7FFF, 0x8000, 0};
    const WPARAM step = input.pick(wheelSteps);
    note("wheel " + std::to_string(static_cast<short>(step)));
    SendMessageA(listWindowHandle(), WM_MOUSEWHEEL, step << 16, 0);
  }

  // A reconfigure, mostly after the user has edited the settings file.
  void reconfigure(StormInput& input, bool withEdits) {
    std::string edits;
    for (int k = withEdits ? input.between(1, 3) : 0; k > 0; --k) {
      std::string key;
      std::string value;
      input.setting(key, value);
      WriteString(pathOf("Tickwarden.rc").c_str(), key.c_str(), value.c_str());
      edits += " " + key + " " + printable(value);
    }
    note("reconfigure" + edits);
    flushWrites();
    SendMessageA(listWindowHandle(), kHostMsgReconfigure, 0, 0);
  }

  // Sets the clock forward, or not, then lets it run, so that the scheduler
  // checks the minutes that come. Every check must carry out exactly what the
  // list before it asks for.
  void moveClock(StormInput& input) {
    const ClockMove move = input.clockMove();
    ++figures_.clockMoves;
    FakeWorld& world = fakeWorld();
    if (move.jumpMinutes)
      setWallClock(world.monotonic + world.wallOffset + move.jumpMinutes * kMinuteMs);
    const MissedTasksMode mode = missedTasksMode(currentSettings());
    note("clock set forward by " + std::to_string(move.jumpMinutes) + " min to " +
         isoMinuteText(localNowMinute()) + ", then run for " + std::to_string(move.runMinutes) +
         " min, missedTasks " + printable(currentSettings().missedTasks));
    TaskList before = taskBook().tasks();
    CivilMinute checked = lastCheckedMinute();
    size_t callsSeen = world.calls.size();
    runTimersFor(move.runMinutes * kMinuteMs, [&] {
      const CivilMinute now = lastCheckedMinute();
      const ActionCounts done = actionsIn(world.calls, callsSeen);
      if (now != checked) {
        const MinuteCheckForecast forecast = forecastCheck(before, now, mode);
        ++figures_.checks;
        figures_.due += forecast.due;
        figures_.repeating += forecast.repeating;
        figures_.missedRule += forecast.missedRule;
        figures_.overdue += forecast.overdue;
        for (int type = 0; type < kTaskTypeCount; ++type)
          figures_.actions.byType[type] += done.byType[type];
        if (done != forecast.actions)
          fault_ += "the check of " + isoMinuteText(now) +
                    " (the one before: " + isoMinuteText(checked) + ") carried out " +
                    done.describe() +
                    ", where the tasks due (and under fire the programs overdue) ask for " +
                    forecast.actions.describe() + "; ";
      } else if (done.any()) {
        fault_ += "a tick that checked no minute carried out " + done.describe() + "; ";
      }
      before = taskBook().tasks();
      checked = now;
      callsSeen = world.calls.size();
    });
  }

  void clickPopupButton(StormInput& input) {
    const PopupWindowState& popup = popupWindowState();
    const bool snooze = popup.snoozeButton && input.chance(50);
    const HWND button = snooze ? popup.snoozeButton : popup.okButton;
    note(std::string("popup ") + (snooze ? "Snooze" : "OK") + " clicked, " +
         std::to_string(popup.lines.size()) + " lines shown");
    ++(snooze ? figures_.snoozeClicks : figures_.okClicks);
    // A full list cannot take the reminder, so Snooze leaves the popup then.
    const bool mayStay = snooze && taskBook().tasks().isFull();
    SendMessageA(popup.window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    if (popupShown() && !mayStay)
      fault_ += "the popup stays on screen after its button was clicked; ";
  }

  static CivilMinute localNowMinute() {
    const SYSTEMTIME now = wallClockNow();
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute};
  }

  // Outside the clock's moves no task acts: no system action, and the only
  // program is the editor of "settings.edit" and "history"; a box comes only from a
  // broadcast.
  void checkSideEffects(bool clockMoved, bool broadcast, size_t callsBefore, size_t launchesBefore,
                        size_t boxesBefore) {
    const FakeWorld& world = fakeWorld();
    if (!clockMoved) {
      ActionCounts done = actionsIn(world.calls, callsBefore);
      done.byType[RunProgram] = 0;
      if (done.any())
        fault_ += "a system action outside a minute check: " + done.describe() + "; ";
      for (size_t i = launchesBefore; i < world.launches.size(); ++i) {
        const ShellExecuteCall& launch = world.launches[i];
        const bool editor =
            launch.file == "notepad.exe" && (launch.parameters == environment().settingsFilePath ||
                                             launch.parameters == historyFilePath());
        if (!editor)
          fault_ += "a program outside a minute check: " + printable(launch.file) + "; ";
      }
    }
    for (size_t i = boxesBefore; i < world.messageBoxes.size(); ++i) {
      const MessageBoxCall& box = world.messageBoxes[i];
      if (!broadcast || !boxAllowed(box))
        fault_ += "a \"" + box.caption + "\" box: " + printable(box.text) + "; ";
    }
  }

  // Wine keeps the device contexts it hands out in a cache that grows with
  // the most windows that paint at one time (the task window coming up over
  // the popup with its Snooze button) and never shrinks. That happens here
  // once, so that the storm's GDI count starts from the full cache; the
  // settings, the windows and the list are then put back.
  void warmUpWindows() {
    const HWND list = listWindowHandle();
    const std::string settingsFile = pathOf("Tickwarden.rc");
    const char* const snoozeKey = "Tickwarden.snoozeMinutes:";
    WriteString(settingsFile.c_str(), snoozeKey, "10");
    flushWrites();
    SendMessageA(list, kHostMsgReconfigure, 0, 0);
    showPopupMessage("warm-up");
    pumpMessages();
    // A text longer than the popup's box shows: the first box with a scroll
    // bar makes Wine cache six objects once (the count then stays there over
    // 20,000 events).
    showPopupMessage(std::string(2000, 'w').c_str());
    pumpMessages();
    for (const std::string& command : {taskCommand(kNewKeyword), taskCommand(kDeleteKeyword)}) {
      SendMessageA(list, kHostMsgBroadcast, 0, reinterpret_cast<LPARAM>(command.c_str()));
      flushWrites();
      pumpMessages();
    }
    hidePopupWindow();
    DeleteSetting(settingsFile.c_str(), snoozeKey);
    flushWrites();
    SendMessageA(list, kHostMsgReconfigure, 0, 0);
    pumpMessages();
  }

  std::deque<std::string> recent_;
  // What went wrong in the last event.
  std::string fault_;
  StormFigures figures_;
};

TEST_F(StormTest, RandomInputKeepsTheTaskFileWholeAndLeaksNoGdiObjects) {
  const uint32_t seed = stormSeed();
  const int events = countFromEnvironment("TICKWARDEN_STORM_EVENTS", 5000);
  std::printf("storm seed %u (TICKWARDEN_STORM_SEED=%u replays it), %d events\n", seed, seed,
              events);
  StormInput input(seed);
  fakeWorld().answerMessageBox = [&input](const MessageBoxCall& box) {
    return box.caption == "Question" && input.chance(30) ? IDYES : IDNO;
  };
  ASSERT_TRUE(startUp());
  const int gdiAtStart = liveGdiObjects();
  const auto started = std::chrono::steady_clock::now();

  warmUpWindows();
  constexpr int kWarmUp = 300;
  constexpr int kCheckEvery = 100;
  int gdiBefore = -1;
  int gdiMost = 0;
  for (int n = 1; n <= events; ++n) {
    const FakeWorld& world = fakeWorld();
    const size_t callsBefore = world.calls.size();
    const size_t launchesBefore = world.launches.size();
    const size_t boxesBefore = world.messageBoxes.size();
    const auto eventStarted = std::chrono::steady_clock::now();
    const int draw = input.between(1, 100);
    EventKind kind = kCommand;
    if (draw <= 66) {
      sendCommand(input);
    } else if (draw <= 82) {
      kind = kClick;
      clickList(input, draw > 78);
    } else if (draw <= 88) {
      kind = kWheel;
      turnWheel(input);
    } else if (draw <= 91) {
      kind = kReconfigure;
      reconfigure(input, draw != 89);
    } else if (draw <= 96 || !popupShown()) {
      kind = kClock;
      moveClock(input);
    } else {
      kind = kPopupButton;
      clickPopupButton(input);
    }
    flushWrites();
    pumpMessages();
    checkSideEffects(kind == kClock, kind == kCommand, callsBefore, launchesBefore, boxesBefore);
    ASSERT_EQ("", fault_) << "at event " << n << " of seed " << seed
                          << ", the last:" << recentEvents();
    figures_.seconds[kind] += secondsSince(eventStarted);
    figures_.mostTasks = std::max(figures_.mostTasks, taskBook().tasks().count());

    if (n % kCheckEvery == 0 || n == events) {
      ASSERT_TRUE(consistent()) << "after event " << n << " of seed " << seed
                                << ", the last:" << recentEvents();
      const int gdi = steadyGdiObjects();
      if (n >= kWarmUp && gdiBefore < 0)
        gdiBefore = gdi;
      gdiMost = std::max(gdiMost, gdi);
      ASSERT_TRUE(gdiBefore < 0 || gdi <= gdiBefore)
          << "live GDI objects grew from " << gdiBefore << " after the warm-up to " << gdi
          << " after event " << n << " of seed " << seed << ", the last:" << recentEvents();
    }
  }
  const int gdiAfter = steadyGdiObjects();
  const double seconds = secondsSince(started);
  int questions = 0;
  for (const MessageBoxCall& box : fakeWorld().messageBoxes)
    questions += box.caption == "Question";
  const StormFigures& f = figures_;
  std::printf(
      "storm: %d events, %d commands (%d null), %d tasks at most, %d at the end, %d questions, "
      "%zu boxes, %zu launches, %.1f s\n",
      events, f.commands, f.nullCommands, f.mostTasks, taskBook().tasks().count(), questions,
      fakeWorld().messageBoxes.size(), fakeWorld().launches.size(), seconds);
  std::printf(
      "storm: %d clock moves to %s, %d minutes checked, %d tasks due (%d with a rule, %d of them "
      "after a missed minute), %d overdue handled, actions %s; popup OK %d, Snooze %d\n",
      f.clockMoves, isoMinuteText(localNowMinute()).c_str(), f.checks, f.due, f.repeating,
      f.missedRule, f.overdue, f.actions.describe().c_str(), f.okClicks, f.snoozeClicks);
  std::string split;
  for (int kind = 0; kind < kEventKinds; ++kind) {
    char part[48];
    std::snprintf(part, sizeof part, "%s%s %.1f s", kind ? ", " : "", kEventNames[kind],
                  f.seconds[kind]);
    split += part;
  }
  std::printf("storm: time by event, without the checks every %d events: %s\n", kCheckEvery,
              split.c_str());
  std::printf(
      "storm: GDI objects without the cached images: %d after the warm-up, %d at most, %d at the "
      "end (all live objects: %d at the start, %d at the end)\n",
      gdiBefore, gdiMost, gdiAfter, gdiAtStart, liveGdiObjects());
  EXPECT_GT(gdiBefore, 0);
  EXPECT_LE(gdiAfter, gdiBefore) << "live GDI objects grew during the storm of seed " << seed;
}

}  // namespace
