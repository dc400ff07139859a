// Thousands of random broadcasts, clicks, wheel turns and reconfigures against
// the real list window. Replay a failure with TICKWARDEN_STORM_SEED=<seed>;
// TICKWARDEN_STORM_EVENTS sets the length of the storm.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <string>

#include "book/task_book.h"
#include "host_api.h"
#include "robustness/plugin_run.h"
#include "robustness/storm_input.h"
#include "robustness/task_file_check.h"
#include "robustness/window_reach.h"
#include "support/gdi_count.h"
#include "support/screenshot.h"
#include "ui/drawing_resources.h"
#include "windows/list_window_state.h"
#include "windows/popup_window.h"
#include "windows/task_window.h"

namespace {

std::string storedValue(const Task& task, int field) {
  switch (field) {
    case 0:
      return task.active() ? "true" : "false";
    case 1:
      return std::to_string(task.type());
    case 2:
      return task.text();
    case 3:
      return std::to_string(task.minute());
    case 4:
      return std::to_string(task.hour());
    case 5:
      return std::to_string(task.day());
    case 6:
      return std::to_string(task.month());
    case 7:
      return std::to_string(task.year());
    case 8:
      return task.program();
    default:
      return task.params();
  }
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

class StormTest : public PluginRunTest {
 protected:
  // The task file on disk says what the list holds, and nothing broke.
  testing::AssertionResult consistent() {
    if (!flushWrites())
      return testing::AssertionFailure() << "a pending write failed";
    const TaskList& tasks = taskBook().tasks();
    if (!IsWindow(listWindowState().window))
      return testing::AssertionFailure() << "the list window is gone";
    const std::string lost = unreachableWindows();
    if (!lost.empty())
      return testing::AssertionFailure() << lost;
    for (const MessageBoxCall& box : fakeWorld().messageBoxes)
      if (box.caption != "Question" && box.caption != "About")
        return testing::AssertionFailure()
               << "a \"" << box.caption << "\" box: " << printable(box.text);
    for (int i = 0; i < tasks.count(); ++i) {
      const Task& task = tasks.at(i);
      if (holdsLineBreak(task.text()) || holdsLineBreak(task.program()) ||
          holdsLineBreak(task.params()))
        return testing::AssertionFailure()
               << "task " << i << " holds a line break: " << printable(task.text());
    }
    const std::string file = pathOf("Tickwarden.tsx");
    if (!fileExists(file)) {
      if (tasks.count() == 0)
        return testing::AssertionSuccess();
      return testing::AssertionFailure() << tasks.count() << " tasks and no task file";
    }
    const TaskFileContent content = parseTaskFile(readBytes(file));
    if (!content.problem.empty())
      return testing::AssertionFailure() << "task file: " << content.problem;
    if (content.count != tasks.count())
      return testing::AssertionFailure()
             << "the file counts " << content.count << ", the list holds " << tasks.count();
    for (int i = 0; i < tasks.count(); ++i) {
      for (int f = 0; f < kTaskFieldCount; ++f) {
        const std::string inList = storedValue(tasks.at(i), f);
        if (content.tasks[static_cast<size_t>(i)].values[f] != inList)
          return testing::AssertionFailure()
                 << "task " << i << " " << kTaskFields[f] << ": the file holds "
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

  std::deque<std::string> recent_;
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
  const HWND list = listWindowState().window;
  const int gdiAtStart = liveGdiObjects();
  const auto started = std::chrono::steady_clock::now();

  constexpr int kWarmUp = 300;
  constexpr int kCheckEvery = 100;
  int commands = 0;
  int nullCommands = 0;
  int gdiBefore = -1;
  int gdiMost = 0;
  int mostTasks = 0;
  const WPARAM wheelSteps[] = {120, 0xFF88, 1, 0xFFFF, 0x7FFF, 0x8000, 0};
  for (int n = 1; n <= events; ++n) {
    const int kind = input.between(1, 100);
    if (kind <= 72) {
      ++commands;
      if (input.chance(1)) {
        ++nullCommands;
        note("null command");
        SendMessageA(list, kHostMsgBroadcast, 0, 0);
      } else {
        const std::string command = input.command();
        note("command " + printable(command));
        SendMessageA(list, kHostMsgBroadcast, 0, reinterpret_cast<LPARAM>(command.c_str()));
      }
    } else if (kind <= 90) {
      RECT client{};
      GetClientRect(list, &client);
      const int x = input.between(-10, client.right + 10);
      const int y = input.between(-10, client.bottom + 10);
      const bool twice = kind > 84;
      note(std::string(twice ? "double-click" : "click") + " at " + std::to_string(x) + "," +
           std::to_string(y));
      SendMessageA(list, twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
      if (!twice)
        SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    } else if (kind <= 97) {
      const WPARAM step = wheelSteps[input.between(0, static_cast<int>(std::size(wheelSteps)) - 1)];
      note("wheel " + std::to_string(static_cast<short>(step)));
      SendMessageA(list, WM_MOUSEWHEEL, step << 16, 0);
    } else {
      // A reconfigure, mostly after the user has edited the settings file.
      std::string edits;
      for (int k = kind == 98 ? 0 : input.between(1, 3); k > 0; --k) {
        std::string key;
        std::string value;
        input.setting(key, value);
        WriteString(pathOf("Tickwarden.rc").c_str(), key.c_str(), value.c_str());
        edits += " " + key + " " + printable(value);
      }
      note("reconfigure" + edits);
      flushWrites();
      SendMessageA(list, kHostMsgReconfigure, 0, 0);
    }
    flushWrites();
    pumpMessages();
    mostTasks = std::max(mostTasks, taskBook().tasks().count());

    if (n % kCheckEvery == 0 || n == events) {
      ASSERT_TRUE(consistent()) << "after event " << n << " of seed " << seed
                                << ", the last:" << recentEvents();
      const int gdi = steadyGdiObjects();
      if (n >= kWarmUp && gdiBefore < 0)
        gdiBefore = gdi;
      if (gdiBefore >= 0 && gdi > gdiMost)
        gdiMost = gdi;
    }
  }
  const int gdiAfter = steadyGdiObjects();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  int questions = 0;
  for (const MessageBoxCall& box : fakeWorld().messageBoxes)
    questions += box.caption == "Question";
  std::printf(
      "storm: %d events, %d commands (%d null), %d tasks at most, %d at the end, %d questions, "
      "%zu boxes, %zu launches, %.1f s\n",
      events, commands, nullCommands, mostTasks, taskBook().tasks().count(), questions,
      fakeWorld().messageBoxes.size(), fakeWorld().launches.size(), seconds);
  std::printf(
      "storm: GDI objects without the cached images: %d after the warm-up, %d at most, %d at the "
      "end (all live objects: %d at the start, %d at the end)\n",
      gdiBefore, gdiMost, gdiAfter, gdiAtStart, liveGdiObjects());
  EXPECT_GT(gdiBefore, 0);
  EXPECT_LE(gdiAfter, gdiBefore) << "live GDI objects grew during the storm of seed " << seed;
}

}  // namespace
