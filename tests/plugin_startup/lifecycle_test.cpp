#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/lifecycle.h"
#include "host_api.h"
#include "app/host_window.h"
#include "plugin_startup/startup_fixture.h"
#include "support/error_box.h"
#include "plugin_environment.h"
#include "plugin_info.h"
#include "system_error_text.h"
#include "support/module_copy.h"
#include "support/recorder_window.h"
#include "ui/drawing_resources.h"
#include "windows/list_window.h"
#include "windows/list_window_state.h"
#include "windows/popup_window.h"
#include "windows/task_window.h"

namespace {

TEST(PluginInfoTest, AnswersByIndex) {
  const struct {
    int index;
    const char* answer;
  } cases[] = {{1, "Tickwarden"},
               {2, TICKWARDEN_VERSION},
               {0, "Tickwarden " TICKWARDEN_VERSION},
               {7, "Tickwarden " TICKWARDEN_VERSION},
               {-1, "Tickwarden " TICKWARDEN_VERSION}};
  for (const auto& c : cases)
    EXPECT_STREQ(c.answer, pluginInfoText(c.index)) << c.index;
  EXPECT_NE(nullptr, std::strchr(pluginInfoText(4), '-'));
  for (int index = 3; index <= 6; ++index)
    EXPECT_STRNE("Tickwarden " TICKWARDEN_VERSION, pluginInfoText(index)) << index;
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

// What stood when the slit was told to let go.
struct SlitMoment {
  bool windowAlive;
  bool popupAlive;
  bool taskWindowAlive;
};

// The list window's placement at its creation tells the slit, then start-up
// hands the window over.
const ExpectedMessage kSlitTakesTheWindow[] = {{kSlitMsgUpdate, kWParam | kLParamIsWindow, 0},
                                               {kSlitMsgAdd, kWParam | kLParamIsWindow, 0},
                                               {0}};
const ExpectedMessage kSlitLetsGo[] = {{kSlitMsgRemove, kWParam | kLParamIsWindow, 0}, {0}};
// A start that fails after the list window was made: the slit saw its
// placement, but the window was never handed over, so it is never taken back.
const ExpectedMessage kSlitOnlySawThePlacement[] = {{kSlitMsgUpdate, kWParam, 0}, {0}};

class LifecycleTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    host_ = createHostWindow(GetModuleHandleA(nullptr));
    fakeWorld().duringSetTimer = [this](UINT) {
      popupExistedAtTimerStart_.push_back(popupWindowState().window != nullptr);
    };
    slit_.onMessage = [this](const RecordedMessage& m) {
      if (m.message != kSlitMsgRemove)
        return;
      const HWND list = reinterpret_cast<HWND>(m.lParam);
      const HWND popup = popupWindowState().window;
      const HWND task = taskWindowControls().window;
      slitMoments_.push_back(
          {IsWindow(list) != FALSE, popup && IsWindow(popup), task && IsWindow(task)});
    };
  }
  void TearDown() override {
    destroyHostWindow();
    StartupTest::TearDown();
  }

  const std::vector<SetTimerCall>& timerStarts() const { return fakeWorld().setTimerCalls; }

  RecorderWindow slit_;
  std::vector<SlitMoment> slitMoments_;
  std::vector<bool> popupExistedAtTimerStart_;
  HWND host_ = nullptr;
};

TEST_F(LifecycleTest, DesktopStartMakesThreeWindowsThenTheTimer) {
  const HINSTANCE module = pluginModule();
  ASSERT_NE(nullptr, module);
  ASSERT_EQ(0, startPlugin(module));
  const PluginEnvironment& s = environment();
  const HWND listWindow = listWindowHandle();
  const HWND taskWindow = taskWindowControls().window;
  const HWND popupWindow = popupWindowState().window;
  char path[MAX_PATH] = {};
  GetModuleFileNameA(module, path, MAX_PATH);
  const PluginPaths expected = derivePluginPaths(path);
  EXPECT_EQ(expected.pluginDirectory, s.pluginDirectory);
  EXPECT_EQ(folder_, s.pluginDirectory) << "the test's own folder";
  EXPECT_EQ(expected.settingsFilePath, s.settingsFilePath);
  EXPECT_EQ(expected.taskFilePath, s.taskFilePath);
  EXPECT_EQ(module, s.moduleInstance);
  EXPECT_EQ(host_, s.hostWindow);
  EXPECT_NE(nullptr, host_);
  EXPECT_NE(nullptr, listWindowState().setLayeredWindowAttributes);
  EXPECT_TRUE(IsWindowVisible(listWindow));
  EXPECT_TRUE(IsWindow(taskWindow) && !IsWindowVisible(taskWindow));
  EXPECT_TRUE(IsWindow(popupWindow) && !IsWindowVisible(popupWindow));
  for (HWND window : {listWindow, taskWindow, popupWindow})
    EXPECT_TRUE(isStickyWindow(window)) << "each window is made sticky at creation";
  ASSERT_EQ(1u, timerStarts().size());
  EXPECT_EQ(popupExistedAtTimerStart_, std::vector<bool>{true});
  EXPECT_EQ(1000u, timerStarts()[0].milliseconds);

  const DrawingResources& drawing = drawingResources();
  const HFONT font = drawing.pluginFont.get();
  const HBRUSH background = drawing.listBackgroundBrush.get();
  const HBRUSH fill = drawing.normalFillBrush.get();
  ASSERT_TRUE(font && background && fill);
  stopPlugin();
  EXPECT_FALSE(IsWindow(listWindow));
  // No window draws any more: stopping gives back the font and the brushes.
  EXPECT_FALSE(drawing.pluginFont || drawing.listBackgroundBrush || drawing.normalFillBrush);
  LOGFONTA fontGone{};
  LOGBRUSH brushGone{};
  EXPECT_EQ(0, GetObjectA(font, sizeof fontGone, &fontGone));
  EXPECT_EQ(0, GetObjectA(background, sizeof brushGone, &brushGone));
  EXPECT_EQ(0, GetObjectA(fill, sizeof brushGone, &brushGone));
  EXPECT_TRUE(receivedInOrder(slit_, kNoMessages));
  WNDCLASSA info{};
  for (const char* name :
       {"TickwardenClass", "TickwardenTaskWindowClass", "TickwardenPopupWindowClass"})
    EXPECT_FALSE(GetClassInfoA(module, name, &info)) << name;
  EXPECT_TRUE(messageBoxCalls().empty());
}

TEST_F(LifecycleTest, SlitTakesTheListWindowAndLetsGoBeforeItIsDestroyed) {
  ASSERT_NE(nullptr, pluginModule());
  ASSERT_EQ(0, startSlitPlugin(pluginModule(), slit_.handle()));
  const HWND list = listWindowHandle();
  EXPECT_TRUE(receivedInOrder(slit_, kSlitTakesTheWindow, list));
  EXPECT_EQ(1u, timerStarts().size());

  stopPlugin();
  EXPECT_TRUE(receivedInOrder(slit_, kSlitLetsGo, list));
  ASSERT_EQ(1u, slitMoments_.size());
  const SlitMoment& remove = slitMoments_[0];
  EXPECT_TRUE(remove.windowAlive);
  EXPECT_FALSE(remove.popupAlive);
  EXPECT_FALSE(remove.taskWindowAlive);
  EXPECT_FALSE(IsWindow(list));
}

TEST_F(LifecycleTest, FailedStartShowsItsBoxStartsNoTimerAndHandsTheSlitNothing) {
  // A class of the same name blocks the popup window's registration.
  const HINSTANCE module = pluginModule();
  ASSERT_NE(nullptr, module);
  WNDCLASSA blocker{};
  blocker.lpfnWndProc = DefWindowProcA;
  blocker.hInstance = module;
  blocker.lpszClassName = "TickwardenPopupWindowClass";
  ASSERT_TRUE(RegisterClassA(&blocker));

  EXPECT_EQ(1, startSlitPlugin(module, slit_.handle()));
  UnregisterClassA("TickwardenPopupWindowClass", module);
  EXPECT_TRUE(
      isOnlyErrorBox(messageBoxCalls(), "Error", host_, "Error registering popup window class"));
  EXPECT_TRUE(receivedInOrder(slit_, kSlitOnlySawThePlacement));
  EXPECT_TRUE(timerStarts().empty());
  // Nothing of the failed start stays behind: the next start works.
  EXPECT_EQ(nullptr, listWindowHandle());
  EXPECT_EQ(0, startPlugin(module));
  stopPlugin();
}

// A plug-in without its timer would never fire a task: the start fails with
// one box, and nothing of it stays behind.
TEST_F(LifecycleTest, ATimerThatCannotBeSetStopsTheStartWithOneBoxAndLeavesNothing) {
  const HINSTANCE module = pluginModule();
  ASSERT_NE(nullptr, module);
  fakeWorld().refuseTimers = true;
  EXPECT_EQ(1, startSlitPlugin(module, slit_.handle()));
  EXPECT_TRUE(
      isOnlyErrorBox(messageBoxCalls(), "Error", host_,
                     "Error setting the minute timer: " + systemErrorText(ERROR_NOT_ENOUGH_QUOTA)));
  EXPECT_EQ(1u, timerStarts().size());
  EXPECT_TRUE(fakeWorld().timers.empty());
  EXPECT_TRUE(receivedInOrder(slit_, kSlitOnlySawThePlacement));
  EXPECT_EQ(nullptr, listWindowHandle());
  EXPECT_EQ(nullptr, popupWindowState().window);
  EXPECT_EQ(nullptr, taskWindowControls().window);

  fakeWorld().refuseTimers = false;
  EXPECT_EQ(0, startPlugin(module));
  EXPECT_EQ(1u, fakeWorld().timers.size());
  stopPlugin();
  EXPECT_TRUE(fakeWorld().timers.empty());
}

// The wide form of an absolute path, without the length limit of the plain one.
std::wstring longPathForm(const std::string& path) {
  return L"\\\\?\\" + std::wstring(path.begin(), path.end());
}

// Start-up names its files after its own module path, and gives up before it
// makes anything when it cannot read that path or the files' names would not
// fit the settings functions.
TEST_F(LifecycleTest, AModulePathThatCannotBeReadOrIsTooLongStopsTheStart) {
  // A copy of this program under a folder of 220 characters, mapped as a
  // module: neither its entry point nor its imports run.
  const std::string deepFolder = folder_ + std::string(220, 'd') + "\\";
  const std::string deepModule = deepFolder + "Tickwarden.dll";
  ASSERT_TRUE(CreateDirectoryW(longPathForm(deepFolder).c_str(), nullptr));
  const HMODULE deep = mapModuleCopy(thisProgramPath(), deepModule);
  ASSERT_NE(deep, nullptr);

  const struct {
    const char* name;
    HINSTANCE module;
    std::string box;
  } cases[] = {
      // No module has this handle: its path cannot be read.
      {"unreadable", reinterpret_cast<HINSTANCE>(0x10), "Cannot read the plug-in's own path"},
      {"too long", deep, "Plug-in path too long: " + deepModule},
  };
  const PluginEnvironment& s = environment();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fakeWorld().messageBoxes.clear();
    EXPECT_EQ(1, startPlugin(c.module));
    EXPECT_TRUE(isOnlyErrorBox(messageBoxCalls(), "Error", host_, c.box));
    // Nothing was derived or made.
    EXPECT_EQ(folder_, s.pluginDirectory);
    EXPECT_EQ(folder_ + "Tickwarden.rc", s.settingsFilePath);
    EXPECT_EQ(nullptr, listWindowHandle());
    EXPECT_EQ(nullptr, FindWindowA("TickwardenClass", nullptr));
    EXPECT_TRUE(timerStarts().empty());
  }
  FreeLibrary(deep);
  DeleteFileW(longPathForm(deepModule).c_str());
  RemoveDirectoryW(longPathForm(deepFolder).c_str());
}

}  // namespace
