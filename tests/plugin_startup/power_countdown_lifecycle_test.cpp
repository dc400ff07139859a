// The countdown before a power action belongs to one start of the plug-in:
// a stop, a restart or a reconfigure during it ends it, and nothing runs late.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/host_window.h"
#include "host/lifecycle.h"
#include "host_api.h"
#include "plugin_environment.h"
#include "plugin_startup/startup_fixture.h"
#include "schedule/power_countdown.h"
#include "settings/settings_store.h"
#include "storage/settings.h"
#include "support/gdi_count.h"
#include "support/screenshot.h"
#include "support/task_keys.h"
#include "windows/countdown_window.h"
#include "windows/list_window.h"
#include "windows/list_window_state.h"
#include "windows/popup_window.h"

namespace {

constexpr int64_t kSecond = 1000;
constexpr int64_t kMinute = 60 * kSecond;

class PowerCountdownLifecycle : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    host_ = createHostWindow(GetModuleHandleA(nullptr));
    setSetting("Tickwarden.powerWarningSeconds:", 30);
    const char* file = environment().taskFilePath.c_str();
    WriteInt(file, "Tickwarden.taskCount:", 1);
    WriteInt(file, taskKey(0, "type").c_str(), Shutdown);
    WriteString(file, taskKey(0, "text").c_str(), "Night");
    WriteInt(file, taskKey(0, "minute").c_str(), 0);
    WriteInt(file, taskKey(0, "hour").c_str(), 23);
    WriteInt(file, taskKey(0, "day").c_str(), 17);
    WriteInt(file, taskKey(0, "month").c_str(), 5);
    WriteInt(file, taskKey(0, "year").c_str(), 2024);
    armTheTaskAgain();
  }
  void TearDown() override {
    stopPlugin();
    destroyHostWindow();
    StartupTest::TearDown();
  }

  // The task active and the clock ten seconds before its minute, for a
  // start.
  static void armTheTaskAgain() {
    setWallClock(wallMilliseconds(2024, 5, 17, 22, 59, 50));
    WriteBool(environment().taskFilePath.c_str(), taskKey(0, "active").c_str(), true);
    flushSettings();
  }

  // Starts the plug-in and runs the clock into the task's minute, 15 s on.
  void startAndReachTheCountdown() {
    ASSERT_EQ(0, startPlugin(pluginModule()));
    runTimersFor(25 * kSecond);
    ASSERT_TRUE(powerCountdown().pending());
    ASSERT_TRUE(IsWindowVisible(countdownWindow()));
    EXPECT_EQ(countdownWindowState()->view.headline, "Shutdown in 15 s");
  }

  bool countdownClassRegistered() {
    WNDCLASSA info{};
    return GetClassInfoA(pluginModule(), "TickwardenCountdownWindowClass", &info) != FALSE;
  }

  HWND host_ = nullptr;
};

TEST_F(PowerCountdownLifecycle, AStopThenANewStartDuringTheCountdownRunsNothing) {
  startAndReachTheCountdown();
  const HWND window = countdownWindow();
  stopPlugin();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(countdownClassRegistered());
  EXPECT_TRUE(fakeWorld().timers.empty()) << "neither the minute nor the countdown timer stays";

  ASSERT_EQ(0, startPlugin(pluginModule()));
  runTimersFor(3 * kMinute);
  EXPECT_TRUE(fakeWorld().calls.empty()) << "no shutdown was asked of the system";
  EXPECT_EQ(countdownWindow(), nullptr);
  // The task was retired and saved when it fell due.
  EXPECT_FALSE(ReadBool(environment().taskFilePath.c_str(), taskKey(0, "active").c_str(), true));
  EXPECT_TRUE(messageBoxCalls().empty());
}

// The host's reconfigure, and "settings.read", end the countdown too.
TEST_F(PowerCountdownLifecycle, AReconfigureEndsTheCountdown) {
  for (const bool byCommand : {false, true}) {
    SCOPED_TRACE(byCommand ? "settings.read" : "the host's reconfigure");
    startAndReachTheCountdown();
    const UINT_PTR timer = powerCountdownTimer();
    const HWND list = listWindowHandle();
    if (byCommand)
      listWindowProc(list, kHostMsgBroadcast, 0,
                     reinterpret_cast<LPARAM>("@Tickwarden.settings.read"));
    else
      listWindowProc(list, kHostMsgReconfigure, 0, 0);
    EXPECT_EQ(countdownWindow(), nullptr);
    EXPECT_EQ(fakeWorld().timers.count(timer), 0u);
    runTimersFor(2 * kMinute);
    EXPECT_TRUE(fakeWorld().calls.empty());
    EXPECT_EQ(currentSettings().powerWarningSecondsValue, 30);
    stopPlugin();
    armTheTaskAgain();
  }
}

// At the screen's centre, unless the popup window stands there: then just
// above it, so that neither covers the other.
TEST_F(PowerCountdownLifecycle, TheWindowStandsAtTheCentreClearOfThePopup) {
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  const int centreX = work.left + (work.right - work.left - 260) / 2;
  const int centreY = work.top + (work.bottom - work.top - 120) / 2;
  for (const bool popupInTheMiddle : {false, true}) {
    SCOPED_TRACE(popupInTheMiddle ? "popup in the middle" : "popup at its default place");
    if (popupInTheMiddle) {
      setSetting("Tickwarden.popupWindow.x:", centreX + 10);
      setSetting("Tickwarden.popupWindow.y:", centreY + 7);
    }
    startAndReachTheCountdown();
    RECT countdown{};
    RECT popup{};
    GetWindowRect(countdownWindow(), &countdown);
    GetWindowRect(popupWindowState().window, &popup);
    EXPECT_EQ(centreX, countdown.left);
    EXPECT_EQ(popupInTheMiddle ? popup.top - 8 - 120 : centreY, countdown.top);
    RECT overlap{};
    EXPECT_FALSE(IntersectRect(&overlap, &countdown, &popup));
    stopPlugin();
    armTheTaskAgain();
  }
}

// Each countdown makes its window and its picture, and its end gives them
// back: a hundred countdowns leave as many GDI objects as one.
TEST_F(PowerCountdownLifecycle, CountdownsLeaveNoGdiObjectsBehind) {
  ASSERT_EQ(0, startPlugin(pluginModule()));
  const Task task(true, Shutdown, CivilMinute{2024, 5, 17, 23, 0}, "Night", "", "");
  const auto oneCountdown = [&task](int i) {
    ASSERT_TRUE(handToPowerCountdown(task));
    UpdateWindow(countdownWindow());
    runTimersFor(kSecond);
    UpdateWindow(countdownWindow());
    pumpMessages();
    if (i % 2 == 0)
      cancelPowerCountdown();
    else
      stopPowerCountdown();
  };
  oneCountdown(0);
  const int before = liveGdiObjects();
  for (int i = 1; i <= 100; ++i)
    oneCountdown(i);
  pumpMessages();
  EXPECT_GT(before, 0);
  EXPECT_EQ(before, liveGdiObjects());
  EXPECT_TRUE(fakeWorld().calls.empty());
}

}  // namespace
