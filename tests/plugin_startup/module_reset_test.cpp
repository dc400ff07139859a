// One reset of every module's state: each module's state goes back to what a
// start finds, and the hooks are connected again.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "book/task_book.h"
#include "guard/entry_guard.h"
#include "host/wiring.h"
#include "host_api.h"
#include "plugin_environment.h"
#include "plugin_startup/startup_fixture.h"
#include "storage/popup_sound.h"
#include "storage/settings.h"
#include "support/list_window_stand_in.h"
#include "ui/drawing_resources.h"
#include "windows/list_window.h"
#include "windows/window_places.h"

namespace {

// Every counting hook below raises this one number, so the last check needs no more than a single
// comparison to see whether one of them ran after the reset.
int strayCalls = 0;
void countStep() {
  ++strayCalls;
}
void countStepEnd() noexcept {
  ++strayCalls;
}
void countRedraw() {
  ++strayCalls;
}
void countCommand(HWND, const char*) {
  ++strayCalls;
}
void countReconfigure(HWND) {
  ++strayCalls;
}

Task aTask() {
  return Task(true, PopupWindow, CivilMinute{2030, 6, 1, 8, 0}, "kept", "", "");
}

using ModuleResetTest = StartupTest;

TEST_F(ModuleResetTest, EveryStateGoesBackAndTheHooksAreConnectedAgain) {
  fakeWorld().answerMessageBox = [](const MessageBoxCall&) { return IDOK; };
  // Every module far from its start.
  PluginEnvironment& env = environment();
  env.slitWindow = reinterpret_cast<HWND>(0x1234);
  TaskBook& book = taskBook();
  book.add(aTask());
  book.select(0);
  book.saveAsItStands();
  currentSettings().format = "$h";
  currentSettings().popupSound = "hand";
  // The "hand" setting has to be turned into a sound first. Asserting the System kind here makes
  // the later Silent prove a change.
  findPopupSound();
  ASSERT_EQ(configuredPopupSound().kind, PopupSound::Kind::System);
  WindowPlaces places;
  places.listX = places.taskWindowX = places.popupWindowX = -7;
  places.listWidth = 333;
  setWindowPlaces(places);
  DrawingResources& drawing = drawingResources();
  drawing.rowHeight = 77;
  drawing.listBackgroundBrush.reset(CreateSolidBrush(RGB(1, 2, 3)));
  // A plain copy of the handle outlives the holder's reset, so the test can still ask Windows
  // about the brush afterwards.
  const HBRUSH brush = drawing.listBackgroundBrush.get();
  setStepJournal(StepJournal{countStep, countStepEnd, countStepEnd});
  setBookHooks(BookHooks{countRedraw, countRedraw});
  setListWindowHandlers(ListWindowHandlers{countCommand, countReconfigure, countRedraw});
  // Cleared after the hooks are in place, so calls made during the preparation do not count.
  strayCalls = 0;

  // env, book and drawing are references taken before this call; the checks below read through
  // them and so expect the reset to change these same objects in place.
  resetModules();

  EXPECT_TRUE(env.settingsFilePath.empty());
  EXPECT_TRUE(env.taskFilePath.empty());
  EXPECT_EQ(env.slitWindow, nullptr);
  EXPECT_EQ(book.tasks().count(), 0);
  EXPECT_EQ(book.selectedIndex(), -1);
  EXPECT_EQ(book.saves(), 0u);
  EXPECT_EQ(currentSettings().format, "$t");
  EXPECT_EQ(configuredPopupSound().kind, PopupSound::Kind::Silent);
  const WindowPlaces stored = windowPlaces();
  EXPECT_EQ(stored.listX, 100);
  EXPECT_EQ(stored.listWidth, 200);
  EXPECT_EQ(stored.taskWindowX, 100);
  EXPECT_EQ(stored.popupWindowX, 100);
  EXPECT_EQ(drawing.rowHeight, 2);
  EXPECT_FALSE(drawing.listBackgroundBrush);
  // GetObjectA returns 0 for a handle that no longer names an object, which shows the brush was
  // deleted and not merely forgotten by its holder.
  LOGBRUSH gone{};
  EXPECT_EQ(GetObjectA(brush, sizeof gone, &gone), 0) << "the reset released the brush";

  // The book's journal again: a failed step gets back the empty book.
  EXPECT_FALSE(runGuarded(GuardedStep{"add a task"}, [&] {
    book.add(aTask());
    throw std::runtime_error("failed");
  }));
  EXPECT_EQ(book.tasks().count(), 0);
  // The commands again: a broadcast to the list window makes a new task.
  const HWND list = createListWindowStandIn(0, 0, 100, 60);
  ASSERT_NE(list, nullptr);
  const char command[] = "@Tickwarden.task.new";
  // The window procedure is called directly, so the broadcast is handled before the count is read
  // on the next line.
  EXPECT_EQ(listWindowProc(list, kHostMsgBroadcast, 0, reinterpret_cast<LPARAM>(command)), 0);
  EXPECT_EQ(book.tasks().count(), 1);
  DestroyWindow(list);
  EXPECT_EQ(strayCalls, 0) << "a hook installed before the reset was called";
}

}  // namespace
