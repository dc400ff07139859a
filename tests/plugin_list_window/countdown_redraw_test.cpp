// A format with "$c" counts down to each task: the list is drawn anew at
// every minute check. Under any other format a check that changes nothing
// draws nothing, as always.
#include <gtest/gtest.h>

#include "book/task_book.h"
#include "list_window_fixture.h"
#include "schedule/minute_scheduler.h"
#include "storage/settings.h"
#include "support/screenshot.h"
#include "windows/list_window.h"
#include "windows/list_window_state.h"

namespace {

constexpr int64_t kSecond = 1000;
constexpr int64_t kMinute = 60 * kSecond;

class CountdownRedrawTest : public ListWindowTest {
 protected:
  void TearDown() override {
    stopMinuteScheduler();
    ListWindowTest::TearDown();
  }
};

bool waitsForPaint(HWND window) {
  return GetUpdateRect(window, nullptr, FALSE) != FALSE;
}

TEST_F(CountdownRedrawTest, RedrawsAtEachMinuteCheckOnlyWhenTheFormatCountsDown) {
  for (const char* format : {"$c  $t", "$h:$i $t"}) {
    SCOPED_TRACE(format);
    const bool countsDown = format[1] == 'c';
    destroyListWindow();
    currentSettings().format = format;
    addTask(true, RunProgram, 8, "Backup");
    setWallClock(wallMilliseconds(2030, 6, 1, 7, 54, 30));
    createWindow();
    startMinuteScheduler();

    // 07:55: "in 5 min".
    runTimersFor(31 * kSecond);
    pumpMessages();
    const HBITMAP drawn = listWindowState().image.get();
    ASSERT_NE(nullptr, drawn);
    const Image at0755 = captureClient(window());

    // 07:56: "in 4 min"; nothing else changed.
    runTimersFor(kMinute);
    EXPECT_EQ(countsDown, waitsForPaint(window()));
    EXPECT_EQ(countsDown, listWindowState().image.get() == nullptr);
    pumpMessages();
    const Image at0756 = captureClient(window());
    EXPECT_EQ(countsDown, at0755.pixels != at0756.pixels);
    if (countsDown)
      saveArtifact(at0756, "list_window_countdown");
    stopMinuteScheduler();
    taskBook().clear();
  }
}

}  // namespace
