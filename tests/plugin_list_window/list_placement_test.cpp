// Creation, placement, transparency and the slit, on the real list window.
#include "list_window_fixture.h"
#include "plugin_state.h"
#include "support/screenshot.h"
#include "windows/list_window.h"

namespace {

RECT screenRect(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r;
}

// Creation registers the window with the host for reconfigures and commands.
const ExpectedMessage kRegistration[] = {{kHostMsgRegisterMessages,
                                          kWParamIsWindow | kNumbers,
                                          0,
                                          0,
                                          nullptr,
                                          {kHostMsgReconfigure, kHostMsgBroadcast}},
                                         {0}};
// The slit is told of every placement and of the end of every move or resize.
const ExpectedMessage kSlitTold[] = {{kSlitMsgUpdate, kWParam | kLParamIsWindow, 0}, {0}};

}  // namespace

TEST_F(ListWindowTest, CreationRegistersWithTheHostAndTakesTheStoredPlace) {
  PluginState& s = pluginState();
  s.hostWindow = host_.handle();
  s.settings.x = 120;
  s.settings.y = 130;
  s.settings.width = 210;
  s.settings.height = 110;
  createWindow();
  ASSERT_TRUE(window());

  EXPECT_TRUE(receivedInOrder(host_, kRegistration, window()));

  char className[64] = {};
  GetClassNameA(window(), className, sizeof className);
  EXPECT_STREQ(className, "TickwardenClass");
  EXPECT_TRUE(GetClassLongA(window(), GCL_STYLE) & CS_DBLCLKS);
  const LONG exStyle = GetWindowLongA(window(), GWL_EXSTYLE);
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(exStyle & WS_EX_LAYERED);
  EXPECT_TRUE(IsWindowVisible(window()));

  const RECT r = screenRect(window());
  EXPECT_EQ(r.left, 120);
  EXPECT_EQ(r.top, 130);
  EXPECT_EQ(r.right - r.left, 210);
  EXPECT_EQ(r.bottom - r.top, 110);
  EXPECT_EQ(s.innerWidth, 190);
  EXPECT_EQ(s.innerHeight, 90);
}

TEST_F(ListWindowTest, MovesAndResizesAreStoredAndResizeRebuildsTheImage) {
  PluginState& s = pluginState();
  createWindow();
  ASSERT_TRUE(s.listImage) << "the first paint builds the image";

  MoveWindow(window(), 150, 160, 200, 100, TRUE);  // a move alone
  EXPECT_EQ(s.settings.x, 150);
  EXPECT_EQ(s.settings.y, 160);
  EXPECT_TRUE(s.listImage) << "a move keeps the image";

  MoveWindow(window(), 150, 160, 300, 200, TRUE);
  EXPECT_EQ(s.settings.width, 300);
  EXPECT_EQ(s.settings.height, 200);
  EXPECT_EQ(s.innerWidth, 280);
  EXPECT_EQ(s.innerHeight, 180);
  EXPECT_FALSE(s.listImage);
  UpdateWindow(window());
  ASSERT_TRUE(s.listImage);
  BITMAP image{};
  GetObjectA(s.listImage.get(), sizeof image, &image);
  EXPECT_EQ(image.bmWidth, 300);
  EXPECT_EQ(image.bmHeight, 200);
}

TEST_F(ListWindowTest, ReconfigureReturnsTheWindowToItsStoredPlace) {
  PluginState& s = pluginState();
  createWindow();
  MoveWindow(window(), 300, 310, 250, 150, TRUE);
  ASSERT_EQ(s.settings.x, 300);
  // No settings file: configure reads the defaults back.
  EXPECT_EQ(send(kHostMsgReconfigure), 0);
  const RECT r = screenRect(window());
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 100);
  EXPECT_EQ(s.settings.x, 100);
  EXPECT_EQ(s.innerWidth, 180);
}

TEST_F(ListWindowTest, PlacementFollowsNewMarginsAtTheSameSize) {
  PluginState& s = pluginState();
  createWindow();
  s.settings.margin = Margins{5, 6, 7, 8};
  applyPlacement(window());
  EXPECT_EQ(s.innerWidth, 200 - 5 - 7);
  EXPECT_EQ(s.innerHeight, 100 - 6 - 8);
}

TEST_F(ListWindowTest, AlphaComesFromTheLowByteOrIsOpaque) {
  struct AlphaCase {
    bool enabled;
    int value;
    BYTE expected;
  };
  const AlphaCase cases[] = {
      {true, 100, 100}, {true, 356, 100}, {false, 100, 255}, {false, 7, 255}};
  createWindow();
  PluginState& s = pluginState();
  for (const AlphaCase& c : cases) {
    s.settings.alphaEnabled = c.enabled;
    s.settings.alphaValue = c.value;
    applyPlacement(window());
    COLORREF key = 1;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(window(), &key, &alpha, &flags));
    EXPECT_EQ(alpha, c.expected) << "enabled " << c.enabled << ", value " << c.value;
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
  }
}

TEST_F(ListWindowTest, SeeThroughColourKeepsTheTranslucency) {
  PluginState& s = pluginState();
  s.settings.alphaEnabled = true;
  s.settings.alphaValue = 180;
  s.settings.sctEnabled = true;
  s.settings.sctColor = RGB(255, 0, 255);
  makeResources();
  createWindow();
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(window(), &key, &alpha, &flags));
  EXPECT_EQ(key, RGB(255, 0, 255));
  EXPECT_EQ(alpha, 180);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));
}

TEST_F(ListWindowTest, WithoutLayeringTheWindowIsOpaqueAndShown) {
  PluginState& s = pluginState();
  s.setLayeredWindowAttributes = nullptr;
  createWindow();
  EXPECT_FALSE(GetWindowLongA(window(), GWL_EXSTYLE) & WS_EX_LAYERED);
  const Image image = captureClient(window());
  ASSERT_EQ(image.width, 200);
  EXPECT_EQ(image.colorAt(100, 50), s.settings.listBackgroundColor);
}

TEST_F(ListWindowTest, OtherWindowsAreMovedAndHidden) {
  PluginState& s = pluginState();
  createWindow();
  HWND taskWindow = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 40,
                                    30, nullptr, nullptr, nullptr, nullptr);
  HWND popupWindow = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0,
                                     50, 20, nullptr, nullptr, nullptr, nullptr);
  s.taskWindow = taskWindow;
  s.popupWindow = popupWindow;
  s.settings.taskWindowX = 220;
  s.settings.taskWindowY = 230;
  s.settings.popupWindowX = 340;
  s.settings.popupWindowY = 350;
  applyPlacement(window());
  const RECT task = screenRect(taskWindow);
  const RECT popup = screenRect(popupWindow);
  EXPECT_EQ(task.left, 220);
  EXPECT_EQ(task.top, 230);
  EXPECT_EQ(task.right - task.left, 40) << "the size stays";
  EXPECT_EQ(popup.left, 340);
  EXPECT_EQ(popup.top, 350);
  EXPECT_FALSE(IsWindowVisible(taskWindow));
  EXPECT_FALSE(IsWindowVisible(popupWindow));
  s.taskWindow = nullptr;
  s.popupWindow = nullptr;
  DestroyWindow(taskWindow);
  DestroyWindow(popupWindow);
}

TEST_F(ListWindowTest, AlwaysOnTopRaisesTheListAndTaskWindowsOnly) {
  PluginState& s = pluginState();
  createWindow();
  HWND taskWindow = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 0, 0, 40, 30, nullptr,
                                    nullptr, nullptr, nullptr);
  HWND popupWindow = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 0, 0, 50, 20,
                                     nullptr, nullptr, nullptr, nullptr);
  s.taskWindow = taskWindow;
  s.popupWindow = popupWindow;
  auto topmost = [](HWND w) { return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
  // On, then off again: the second placement must take the topmost state away.
  for (bool onTop : {true, false}) {
    s.settings.alwaysOnTop = onTop;
    applyPlacement(window());
    EXPECT_EQ(topmost(window()), onTop) << "list window, alwaysOnTop " << onTop;
    EXPECT_EQ(topmost(taskWindow), onTop) << "task window, alwaysOnTop " << onTop;
    EXPECT_FALSE(topmost(popupWindow)) << "the popup window keeps its z-order";
  }
  s.taskWindow = nullptr;
  s.popupWindow = nullptr;
  DestroyWindow(taskWindow);
  DestroyWindow(popupWindow);
}

TEST_F(ListWindowTest, InTheSlitOnlyTheSizeIsTakenAndTheSlitIsTold) {
  PluginState& s = pluginState();
  s.slitWindow = slit_.handle();
  createWindow();
  EXPECT_FALSE(GetWindowLongA(window(), GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_TRUE(receivedInOrder(slit_, kSlitTold, window())) << "placement at creation";

  // The slit placed the window; placement applies the stored size alone.
  MoveWindow(window(), 30, 40, 200, 100, TRUE);
  s.settings.x = 500;
  s.settings.width = 220;
  applyPlacement(window());
  RECT r = screenRect(window());
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right - r.left, 220);
  EXPECT_TRUE(receivedInOrder(slit_, kSlitTold, window())) << "a later placement";

  // A move leaves x and y, a resize changes the size, and the end of either
  // tells the slit.
  s.settings.x = 100;
  s.settings.y = 100;
  MoveWindow(window(), 60, 70, 240, 130, TRUE);
  EXPECT_EQ(s.settings.x, 100);
  EXPECT_EQ(s.settings.y, 100);
  EXPECT_EQ(s.settings.width, 240);
  EXPECT_EQ(s.settings.height, 130);
  EXPECT_TRUE(receivedInOrder(slit_, kNoMessages)) << "a move or resize alone";
  send(WM_EXITSIZEMOVE);
  EXPECT_TRUE(receivedInOrder(slit_, kSlitTold, window())) << "the end of a move";
}

TEST_F(ListWindowTest, OutsideTheSlitTheEndOfAMoveSendsNothing) {
  pluginState().hostWindow = host_.handle();
  createWindow();
  EXPECT_TRUE(receivedInOrder(host_, kRegistration, window()));
  send(WM_EXITSIZEMOVE);
  EXPECT_TRUE(receivedInOrder(host_, kNoMessages));
  EXPECT_TRUE(receivedInOrder(slit_, kNoMessages));
}
