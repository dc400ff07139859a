#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/lifecycle.h"
#include "host_window.h"
#include "platform.h"
#include "plugin_startup/startup_fixture.h"
#include "plugin_info.h"
#include "plugin_state.h"

namespace {

TEST(PluginInfoTest, AnswersByIndex) {
  const struct {
    int index;
    const char* answer;
  } cases[] = {{1, "Tickwarden"},
               {2, "0.0.3"},
               {0, "Tickwarden 0.0.3"},
               {7, "Tickwarden 0.0.3"},
               {-1, "Tickwarden 0.0.3"}};
  for (const auto& c : cases)
    EXPECT_STREQ(c.answer, pluginInfoText(c.index)) << c.index;
  EXPECT_NE(nullptr, std::strchr(pluginInfoText(4), '-'));
  for (int index = 3; index <= 6; ++index)
    EXPECT_STRNE("Tickwarden 0.0.3", pluginInfoText(index)) << index;
}

TEST(PluginPathsTest, DerivedFromTheModulePath) {
  const struct {
    const char* module;
    const char* directory;
    const char* settings;
  } cases[] = {
      {"D:\\Shell\\plugins\\myplugin\\myplugin.dll", "D:\\Shell\\plugins\\myplugin\\",
       "D:\\Shell\\plugins\\myplugin\\myplugin.rc"},
      {"D:\\Shell\\plugins\\myplugin\\myplugin.old.dll", "D:\\Shell\\plugins\\myplugin\\",
       "D:\\Shell\\plugins\\myplugin\\myplugin.old.rc"},
      // No extension: a dot in a folder name is not the file's extension.
      {"C:\\my.tools\\tick", "C:\\my.tools\\", "C:\\my.tools\\tick.rc"},
      // No backslash: the files lie in the current directory.
      {"tick.dll", "", "tick.rc"},
  };
  for (const auto& c : cases) {
    const PluginPaths paths = derivePluginPaths(c.module);
    EXPECT_EQ(c.directory, paths.pluginDirectory) << c.module;
    EXPECT_EQ(c.settings, paths.settingsFilePath) << c.module;
    EXPECT_EQ(std::string(c.directory) + "Tickwarden.tsx", paths.taskFilePath) << c.module;
  }
}

TEST(PluginPathsTest, LongestDirectoryThatLeavesRoomForTheTaskFile) {
  const auto pathsFor = [](size_t directoryLength) {
    const std::string directory = "C:\\" + std::string(directoryLength - 4, 'd') + "\\";
    return derivePluginPaths(directory + "t.dll");
  };
  EXPECT_EQ(245u, pathsFor(245).pluginDirectory.size());
  EXPECT_TRUE(pluginPathsFit(pathsFor(245)));
  EXPECT_FALSE(pluginPathsFit(pathsFor(246)));
}

// A stand-in slit that records what it is told, and what stood then.
struct SlitMessage {
  UINT message;
  HWND window;
  bool windowAlive;
  bool popupAlive;
  bool taskWindowAlive;
};

std::vector<SlitMessage>& slitMessages() {
  static std::vector<SlitMessage> messages;
  return messages;
}

LRESULT CALLBACK slitProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSlitMsgAdd || message == kSlitMsgRemove) {
    const HWND list = reinterpret_cast<HWND>(lParam);
    const PluginState& s = pluginState();
    slitMessages().push_back({message, list, IsWindow(list) != FALSE,
                              s.popupWindow && IsWindow(s.popupWindow),
                              s.taskWindow && IsWindow(s.taskWindow)});
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

struct TimerStart {
  bool popupExisted;
  UINT milliseconds;
};

std::vector<TimerStart>& timerStarts() {
  static std::vector<TimerStart> starts;
  return starts;
}

UINT_PTR WINAPI recordTimer(HWND, UINT_PTR, UINT milliseconds, TIMERPROC) {
  timerStarts().push_back({pluginState().popupWindow != nullptr, milliseconds});
  return 4242;
}

BOOL WINAPI ignoreKillTimer(HWND, UINT_PTR) {
  return TRUE;
}

class LifecycleTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    pluginState() = PluginState{};
    host_ = createHostWindow(GetModuleHandleA(nullptr));
    slitMessages().clear();
    timerStarts().clear();
    platform().setTimer = recordTimer;
    platform().killTimer = ignoreKillTimer;
    WNDCLASSA slitClass{};
    slitClass.lpfnWndProc = slitProc;
    slitClass.hInstance = GetModuleHandleA(nullptr);
    slitClass.lpszClassName = "StartupTestSlit";
    RegisterClassA(&slitClass);
    slit_ = CreateWindowExA(0, "StartupTestSlit", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  }
  void TearDown() override {
    DestroyWindow(slit_);
    destroyHostWindow();
    StartupTest::TearDown();
  }

  HWND slit_ = nullptr;
  HWND host_ = nullptr;
};

TEST_F(LifecycleTest, DesktopStartMakesThreeWindowsThenTheTimer) {
  const HINSTANCE module = GetModuleHandleA(nullptr);
  ASSERT_EQ(0, startPlugin(module));
  const PluginState& s = pluginState();
  char path[MAX_PATH] = {};
  GetModuleFileNameA(module, path, MAX_PATH);
  const PluginPaths expected = derivePluginPaths(path);
  EXPECT_EQ(expected.pluginDirectory, s.pluginDirectory);
  EXPECT_EQ(expected.settingsFilePath, s.settingsFilePath);
  EXPECT_EQ(expected.taskFilePath, s.taskFilePath);
  EXPECT_EQ(module, s.moduleInstance);
  EXPECT_EQ(host_, s.hostWindow);
  EXPECT_NE(nullptr, host_);
  EXPECT_NE(nullptr, s.setLayeredWindowAttributes);
  EXPECT_TRUE(IsWindowVisible(s.listWindow));
  EXPECT_TRUE(IsWindow(s.taskWindow) && !IsWindowVisible(s.taskWindow));
  EXPECT_TRUE(IsWindow(s.popupWindow) && !IsWindowVisible(s.popupWindow));
  for (HWND window : {s.listWindow, s.taskWindow, s.popupWindow})
    EXPECT_TRUE(isStickyWindow(window)) << "each window is made sticky at creation";
  ASSERT_EQ(1u, timerStarts().size());
  EXPECT_TRUE(timerStarts()[0].popupExisted);
  EXPECT_EQ(1000u, timerStarts()[0].milliseconds);

  const HWND list = s.listWindow;
  stopPlugin();
  EXPECT_FALSE(IsWindow(list));
  EXPECT_TRUE(slitMessages().empty());
  WNDCLASSA info{};
  for (const char* name :
       {"TickwardenClass", "TickwardenTaskWindowClass", "TickwardenPopupWindowClass"})
    EXPECT_FALSE(GetClassInfoA(module, name, &info)) << name;
  EXPECT_TRUE(messageBoxCalls().empty());
}

TEST_F(LifecycleTest, SlitTakesTheListWindowAndLetsGoBeforeItIsDestroyed) {
  ASSERT_EQ(0, startSlitPlugin(GetModuleHandleA(nullptr), slit_));
  const HWND list = pluginState().listWindow;
  ASSERT_EQ(1u, slitMessages().size());
  EXPECT_EQ(kSlitMsgAdd, slitMessages()[0].message);
  EXPECT_EQ(list, slitMessages()[0].window);
  EXPECT_EQ(1u, timerStarts().size());

  stopPlugin();
  ASSERT_EQ(2u, slitMessages().size());
  const SlitMessage& remove = slitMessages()[1];
  EXPECT_EQ(kSlitMsgRemove, remove.message);
  EXPECT_EQ(list, remove.window);
  EXPECT_TRUE(remove.windowAlive);
  EXPECT_FALSE(remove.popupAlive);
  EXPECT_FALSE(remove.taskWindowAlive);
  EXPECT_FALSE(IsWindow(list));
}

TEST_F(LifecycleTest, FailedStartShowsItsBoxStartsNoTimerAndTellsTheSlitNothing) {
  // A class of the same name blocks the popup window's registration.
  const HINSTANCE module = GetModuleHandleA(nullptr);
  WNDCLASSA blocker{};
  blocker.lpfnWndProc = DefWindowProcA;
  blocker.hInstance = module;
  blocker.lpszClassName = "TickwardenPopupWindowClass";
  ASSERT_TRUE(RegisterClassA(&blocker));

  EXPECT_EQ(1, startSlitPlugin(module, slit_));
  UnregisterClassA("TickwardenPopupWindowClass", module);
  ASSERT_EQ(1u, messageBoxCalls().size());
  EXPECT_EQ("Error registering popup window class", messageBoxCalls()[0].text);
  EXPECT_EQ("Error", messageBoxCalls()[0].caption);
  EXPECT_EQ(static_cast<UINT>(MB_TOPMOST | MB_ICONERROR), messageBoxCalls()[0].flags);
  EXPECT_TRUE(slitMessages().empty());
  EXPECT_TRUE(timerStarts().empty());
  // Nothing of the failed start stays behind: the next start works.
  EXPECT_EQ(nullptr, pluginState().listWindow);
  EXPECT_EQ(0, startPlugin(module));
  stopPlugin();
}

}  // namespace
